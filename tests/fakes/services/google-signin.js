'use strict';
// Google's sign-in hosts (accounts, oauth2 and openidconnect) on one port.
const { makeSignin } = require('../lib/signin');

module.exports = () => makeSignin({
    name: 'google-signin',
    endpoints: { authorize: '/o/oauth2/v2/auth', token: '/token', userinfo: '/v1/userinfo' },
    tokenDoc: 'https://developers.google.com/identity/protocols/oauth2/native-app#exchange-authorization-code',
    formRefusal: { error: 'unsupported_grant_type', error_description: 'Invalid grant_type: ' },
    initialState: () => ({ clientId: null, clientSecret: null, requirePkce: false, refreshTokens: [],
        userinfo: { sub: '1234567890', email: 'ada@example.com', email_verified: true, name: 'Ada Lovelace' } }),
});
