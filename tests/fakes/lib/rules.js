'use strict';
// What a request must carry to be accepted at all, beyond the shapes a
// description gives: headers, their forms, the type of a body. Each service
// documents its own and refuses a request that breaks one before it looks any
// further; a fake does the same, with the service's status and body.
//
// A rule is { name, doc, broken(ctx) → what is wrong (a text) or null,
// answer(ctx, text) → the service's refusal }; doc is the page that states it.
// A fake lists its rules in order (spec.rules); the first one broken answers
// the request, which is recorded as a violation too, so the suite of a client
// that breaks it fails with the rule's text and not only with the refusal.
const { mediaType } = require('./contract');

function headerOf(ctx, name) {
    const value = ctx.headers[name.toLowerCase()];
    return Array.isArray(value) ? value.join(', ') : value;
}

function refusal(rules, ctx) {
    for (const rule of rules || []) {
        const text = rule.broken(ctx);
        if (text) return { rule, text };
    }
    return null;
}

// A User-Agent header, not blank; `form` (a RegExp) when the service asks for
// one of its own.
function userAgent({ doc, answer, form, formText }) {
    return {
        name: 'User-Agent',
        doc,
        broken: (ctx) => {
            const sent = String(headerOf(ctx, 'user-agent') || '').trim();
            if (!sent) return 'the request has no User-Agent header';
            if (form && !form.test(sent)) return `User-Agent ${JSON.stringify(sent)} is not of the form ${formText}`;
            return null;
        },
        answer,
    };
}

// A header the service requires on every request (or those `applies` picks).
function requiredHeader({ name, doc, answer, applies }) {
    return {
        name,
        doc,
        broken: (ctx) => ((!applies || applies(ctx)) && !String(headerOf(ctx, name) || '').trim() ? `the request has no ${name} header` : null),
        answer,
    };
}

// A request with a body declares it with one of `types` (application/json by default).
function bodyType({ doc, answer, types = ['application/json'], applies }) {
    return {
        name: 'Content-Type',
        doc,
        broken: (ctx) => {
            if (!ctx.body.length || (applies && !applies(ctx))) return null;
            const type = mediaType(headerOf(ctx, 'content-type'));
            if (types.includes(type)) return null;
            return type ? `a body of type ${type}, where the service takes ${types.join(' or ')}` : `a body without a Content-Type, where the service takes ${types.join(' or ')}`;
        },
        answer,
    };
}

// The credentials of an Authorization header: scheme (lower case) and the rest.
function authorization(ctx) {
    const sent = String(headerOf(ctx, 'authorization') || '').trim();
    const space = sent.indexOf(' ');
    return space < 0 ? { scheme: '', value: sent } : { scheme: sent.slice(0, space).toLowerCase(), value: sent.slice(space + 1).trim() };
}

// An Authorization header of the given scheme (case as HTTP allows) with a credential after it.
function authScheme({ scheme, doc, answer, applies }) {
    return {
        name: `Authorization: ${scheme}`,
        doc,
        broken: (ctx) => {
            if (applies && !applies(ctx)) return null;
            const sent = authorization(ctx);
            if (!headerOf(ctx, 'authorization')) return `Authorization must be "${scheme} <token>", the request has none`;
            if (sent.scheme !== scheme.toLowerCase() || !sent.value) return `Authorization must be "${scheme} <token>"`;
            return null;
        },
        answer,
    };
}

module.exports = { refusal, userAgent, requiredHeader, bodyType, authScheme, authorization, headerOf };
