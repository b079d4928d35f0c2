'use strict';
// The Microsoft identity platform's authorize and token endpoints.
const { makeSignin } = require('../lib/signin');

module.exports = () => makeSignin({
    name: 'microsoft-signin',
    endpoints: { authorize: '/common/oauth2/v2.0/authorize', token: '/common/oauth2/v2.0/token', userinfo: '/oidc/userinfo' },
    initialState: () => ({ clientId: null, clientSecret: null, requirePkce: false, refreshTokens: [], userinfo: {} }),
});
