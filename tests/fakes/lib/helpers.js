'use strict';
// Small pieces the fakes share: credentials and error bodies.

// A refusal when the Authorization header is not "<scheme> <token>" for the state's token.
function requireAuthorization(ctx, scheme, token, refuse) {
    const sent = ctx.headers.authorization || '';
    const want = scheme ? `${scheme} ${token}` : token;
    if (sent === want) return null;
    if (scheme && sent === token) ctx.fake.violation('request', ctx, `Authorization must be "${scheme} <token>", got the bare token`);
    return refuse(401, sent ? 'invalid credentials' : 'no credentials');
}

function requireHeader(ctx, name, value) {
    const sent = ctx.headers[name.toLowerCase()];
    if (sent !== value) ctx.fake.violation('request', ctx, `header ${name} must be "${value}", got ${sent === undefined ? 'none' : JSON.stringify(sent)}`);
}

module.exports = { requireAuthorization, requireHeader };
