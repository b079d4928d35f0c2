'use strict';
// An authorisation server for a sign-in flow: oauth2-mock-server does the
// protocol; the checks here refuse what it lets through by itself (an unknown
// or reused code, a redirect_uri that differs from the authorisation's, a
// missing or wrong PKCE verifier, a refresh token it never issued).
const crypto = require('crypto');

// Debian 12's Node 18 keeps Web Crypto off the global object; the token
// signing (jose) looks for it there.
if (!globalThis.crypto) globalThis.crypto = crypto.webcrypto;

// tokenDoc: the page stating the token request's form; formRefusal: the
// service's answer to a token request that is no form, where it finds no
// grant_type ({ error, error_description }).
async function makeSignin({ name, endpoints, initialState, tokenDoc, formRefusal }) {
    const { OAuth2Server } = await import('oauth2-mock-server');
    const server = new OAuth2Server(undefined, undefined, { endpoints });
    await server.issuer.keys.generate('RS256');
    const service = server.service;
    const codes = new Map();
    const issuedRefresh = new Set();
    let fake = null;

    service.on('beforeAuthorizeRedirect', (redirect, req) => {
        const code = redirect.url.searchParams.get('code');
        if (code) codes.set(code, { redirectUri: req.query.redirect_uri, clientId: req.query.client_id,
            challenge: req.query.code_challenge, method: req.query.code_challenge_method || 'plain' });
    });
    service.on('beforeResponse', (response) => {
        if (response.statusCode === 200 && response.body.refresh_token) issuedRefresh.add(response.body.refresh_token);
        // A test that must know the next access token in advance sets it.
        if (response.statusCode === 200 && response.body.access_token && fake && fake.state.accessToken) response.body.access_token = fake.state.accessToken;
    });
    service.on('beforeUserinfo', (response, req) => {
        const info = fake.state.userinfo || {};
        const auth = req.headers.authorization || '';
        if (!auth.startsWith('Bearer ') || auth.length <= 7) { response.statusCode = 401; response.body = { error: 'invalid_token' }; return; }
        response.body = { sub: info.sub || 'fake-user', ...info };
    });

    const refuse = (res, status, error, description) => {
        res.writeHead(status, { 'content-type': 'application/json', 'cache-control': 'no-store' });
        res.end(JSON.stringify({ error, error_description: description }));
    };

    // Why a token request must be refused; null when it may pass.
    function tokenRefusal(form, state) {
        if (state.clientId && form.client_id !== state.clientId) return ['invalid_client', `unknown client_id ${JSON.stringify(form.client_id)}`];
        if (state.clientSecret && form.client_secret !== state.clientSecret) return ['invalid_client', 'wrong or missing client_secret'];
        if (form.grant_type === 'authorization_code') {
            const grant = codes.get(form.code);
            if (!grant) return ['invalid_grant', 'unknown or already used authorization code'];
            codes.delete(form.code);
            if (form.redirect_uri !== grant.redirectUri) return ['invalid_grant', `redirect_uri ${JSON.stringify(form.redirect_uri)} differs from the authorization's ${JSON.stringify(grant.redirectUri)}`];
            if (grant.challenge || state.requirePkce) {
                if (!grant.challenge) return ['invalid_request', 'PKCE is required: the authorization carried no code_challenge'];
                if (!form.code_verifier) return ['invalid_grant', 'code_verifier missing'];
                const derived = grant.method === 'S256' ? crypto.createHash('sha256').update(form.code_verifier).digest('base64url') : form.code_verifier;
                if (derived !== grant.challenge) return ['invalid_grant', 'code_verifier does not match the code_challenge'];
            } else if (form.code_verifier) return ['invalid_grant', 'code_verifier sent, but the authorization carried no code_challenge'];
            return null;
        }
        if (form.grant_type === 'refresh_token') {
            if (!issuedRefresh.has(form.refresh_token) && !(state.refreshTokens || []).includes(form.refresh_token)) return ['invalid_grant', 'unknown refresh token'];
            return null;
        }
        return ['unsupported_grant_type', `grant_type ${JSON.stringify(form.grant_type)}`];
    }

    return {
        name,
        contract: null,
        initialState,
        errorAnswer: (status, message) => ({ status, json: { error: status === 401 ? 'invalid_client' : 'server_error', error_description: message } }),
        // The token request is a form (RFC 6749, 4.1.3, and the service's own page).
        rules: [{
            name: 'token request form',
            doc: tokenDoc,
            broken: (ctx) => (ctx.method === 'POST' && ctx.rawPath === endpoints.token && !ctx.form ? 'the token request must be application/x-www-form-urlencoded' : null),
            answer: () => ({ status: 400, headers: { 'cache-control': 'no-store' }, json: formRefusal }),
        }],
        checkRequest: (ctx) => {
            fake = ctx.fake;
            return [];
        },
        onListen: (origin) => { server.issuer.url = origin; },
        passthrough: (req, res, ctx) => {
            if (req.method === 'POST' && ctx.rawPath === endpoints.token) {
                const refusal = tokenRefusal(ctx.form || {}, ctx.state);
                if (refusal) return refuse(res, refusal[0] === 'invalid_client' ? 401 : 400, ...refusal);
                req.body = ctx.form;
            }
            service.requestHandler(req, res);
        },
    };
}

module.exports = { makeSignin };
