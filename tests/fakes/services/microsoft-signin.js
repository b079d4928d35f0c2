'use strict';
// The Microsoft identity platform's authorize and token endpoints.
const { makeSignin } = require('../lib/signin');

module.exports = () => makeSignin({
    name: 'microsoft-signin',
    endpoints: { authorize: '/common/oauth2/v2.0/authorize', token: '/common/oauth2/v2.0/token', userinfo: '/oidc/userinfo' },
    tokenDoc: 'https://learn.microsoft.com/en-us/entra/identity-platform/v2-oauth2-auth-code-flow#redeem-a-code-for-an-access-token',
    formRefusal: { error: 'invalid_request', error_description: "AADSTS900144: The request body must contain the following parameter: 'grant_type'." },
    initialState: () => ({ clientId: null, clientSecret: null, requirePkce: false, refreshTokens: [], userinfo: {} }),
});
