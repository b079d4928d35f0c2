'use strict';
const { Contract, mediaType } = require('../lib/contract');
const { authorization } = require('../lib/rules');

const initialState = () => ({
    token: 'xoxc-fake-token',
    cookie: 'xoxd-fake-cookie',
    auth: { url: 'https://ada.slack.com/', team: 'Ada', user: 'ada', team_id: 'T0123ABCD', user_id: 'U0123ABCD' },
    channels: [{ id: 'C0123ABCD', name: 'general', is_channel: true, is_member: true, is_archived: false }],
    // Messages per channel; a thread's replies under "replies" by its ts.
    messages: { C0123ABCD: [{ type: 'message', user: 'U0456EFGH', text: 'add Write the report 30m', ts: '1765800000.000100' }] },
    replies: {},
    reactions: [],
    nextTs: 1765800100,
});

// Slack's published per-method limits, per workspace and minute: Tier 2
// (conversations.list) 20, Tier 3 (conversations.history,
// conversations.replies, reactions.add) 50; chat.postMessage about one a
// second per channel with short bursts, counted here as 60 a minute.
const TIERS = { '/api/conversations.list': 20, '/api/conversations.history': 50, '/api/conversations.replies': 50, '/api/reactions.add': 50 };

// `limit` as Slack reads it: its default, and no more than 1000.
function pageLimit(ctx, fallback) {
    const raw = (ctx.form || {}).limit;
    if (raw === undefined || raw === '') return fallback;
    const n = Number(raw);
    if (!Number.isInteger(n) || n < 1 || n > 1000) {
        ctx.fake.violation('request', ctx, `limit must be an integer from 1 to 1000, got ${JSON.stringify(raw)}`);
        return Math.min(Math.max(Number.isInteger(n) ? n : fallback, 1), 1000);
    }
    return n;
}

// Slack's opaque page cursors; here the position the next page starts after.
const encodeCursor = (text) => Buffer.from(text, 'utf8').toString('base64');
function decodeCursor(ctx) {
    const raw = (ctx.form || {}).cursor;
    if (!raw) return null;
    const text = Buffer.from(raw, 'base64').toString('utf8');
    if (!text.includes(':')) ctx.fake.violation('request', ctx, `cursor ${JSON.stringify(raw)} was never handed out`);
    return text;
}

// Slack timestamps compare as seconds, then the digits after the point.
function tsCompare(a, b) {
    const [as, af = ''] = String(a).split('.');
    const [bs, bf = ''] = String(b).split('.');
    if (BigInt(as) !== BigInt(bs)) return BigInt(as) < BigInt(bs) ? -1 : 1;
    const x = af.padEnd(9, '0');
    const y = bf.padEnd(9, '0');
    return x < y ? -1 : x > y ? 1 : 0;
}

function newTs(state) {
    state.nextTs += 1;
    return `${state.nextTs}.000100`;
}

module.exports = () => {
    // Slack answers HTTP 200 with ok:false for its own errors; the status modes use the given status.
    const errorAnswer = (status, message) => ({ status, json: { ok: false, error: status === 401 ? 'invalid_auth' : status === 429 ? 'ratelimited' : status === 404 ? 'channel_not_found' : 'fatal_error', warning: message } });
    const fail = (error) => ({ json: { ok: false, error } });
    const form = (ctx) => ctx.form || {};
    // The token in the form, as the app sends it, or as a bearer token in
    // Authorization, which Slack takes as well (https://api.slack.com/web#authentication).
    const tokenOf = (ctx) => {
        if (form(ctx).token) return form(ctx).token;
        const sent = authorization(ctx);
        return sent.scheme === 'bearer' ? sent.value : '';
    };
    return {
        name: 'slack',
        // The app-transport variant: form-encoded POSTs with the token in the body.
        // Slack answers its own errors with HTTP 200 and ok:false, which the description gives as "default".
        // Slack answers a history with nothing new with an empty list, which the description does not allow.
        // A history with more pages carries response_metadata.next_cursor, as the description's own example
        // shows, though its schema leaves the field out.
        contract: new Contract('slack-subset.app-transport.json', { failureIsDefault: true, emptyLists: { 'POST /api/conversations.history': ['messages'] }, extraFields: { 'POST /api/conversations.history': ['response_metadata'] } }),
        // Copies for a 10,000-item answer keep Slack's timestamp form, each its own.
        copyItem: (item, n) => {
            const copy = JSON.parse(JSON.stringify(item));
            const [seconds, micros] = typeof copy.ts === 'string' ? copy.ts.split('.') : [];
            if (micros !== undefined) copy.ts = `${seconds}.${String((Number(micros) + n) % 1000000).padStart(6, '0')}`;
            // A channel (no ts): its own id and name, in Slack's form.
            else if (typeof copy.id === 'string') {
                copy.id = `${copy.id}${n}`;
                if (typeof copy.name === 'string') copy.name = `${copy.name}-${n}`;
            }
            return copy;
        },
        initialState,
        errorAnswer,
        // Slack's own errors for these, each method's "Errors" list
        // (https://api.slack.com/methods/chat.postMessage#errors): HTTP 200, ok false.
        rules: [
            // https://api.slack.com/web#posting_json: a POST body is a form
            // (or JSON, multipart, plain text), named in Content-Type.
            {
                name: 'Content-Type',
                doc: 'https://api.slack.com/web#posting_json',
                broken: (ctx) => {
                    if (ctx.method !== 'POST' || !ctx.body.length) return null;
                    const type = mediaType(ctx.headers['content-type']);
                    if (!type) return 'a POST body without a Content-Type';
                    const taken = ['application/x-www-form-urlencoded', 'application/json', 'multipart/form-data', 'text/plain'];
                    return taken.includes(type) ? null : `a POST body of type ${type}, which Slack does not read`;
                },
                answer: (ctx) => fail(mediaType(ctx.headers['content-type']) ? 'invalid_post_type' : 'missing_post_type'),
            },
            // https://api.slack.com/web#authentication: a method without a token is not_authed.
            {
                name: 'token',
                doc: 'https://api.slack.com/web#authentication',
                broken: (ctx) => (tokenOf(ctx) ? null : 'the request carries no token, neither in the form nor as a bearer token'),
                answer: () => fail('not_authed'),
            },
        ],
        // A browser sign-in token works only with the session's "d" cookie.
        authorize: (ctx) => (tokenOf(ctx) === ctx.state.token && ctx.cookies.d === ctx.state.cookie ? null : fail('invalid_auth')),
        rateLimits: (ctx) => {
            const f = ctx.form || {};
            if (TIERS[ctx.rawPath]) return [{ bucket: ctx.rawPath, limit: TIERS[ctx.rawPath], windowMs: 60000 }];
            if (ctx.rawPath === '/api/chat.postMessage') return [{ bucket: `post:${f.channel}`, limit: 60, windowMs: 60000 }];
            return [];
        },
        // HTTP 429 with the seconds to wait; Slack's error code in the body.
        rateLimitedAnswer: (ctx, seconds) => ({ status: 429, headers: { 'retry-after': String(Math.ceil(seconds)) }, json: { ok: false, error: 'ratelimited' } }),
        routes: [
            { method: 'POST', path: '/api/auth.test', handler: (ctx) => ({ json: { ok: true, ...ctx.state.auth } }) },
            { method: 'POST', path: '/api/conversations.list', handler: (ctx) => {
                const limit = pageLimit(ctx, 100);
                const cursor = decodeCursor(ctx);
                const start = cursor && cursor.startsWith('at:') ? Number(cursor.slice(3)) : 0;
                const channels = ctx.state.channels.slice(start, start + limit);
                const more = start + limit < ctx.state.channels.length;
                return { json: { ok: true, channels, response_metadata: { next_cursor: more ? encodeCursor(`at:${start + limit}`) : '' } } };
            } },
            { method: 'POST', path: '/api/conversations.history', handler: (ctx) => {
                const f = form(ctx);
                // A listed channel with no messages set up has none.
                const list = ctx.state.messages[f.channel] || (ctx.state.channels.some((c) => c.id === f.channel) ? [] : null);
                if (!list) return fail('channel_not_found');
                const limit = pageLimit(ctx, 100);
                const oldest = f.oldest || '0';
                const inclusive = f.inclusive === 'true' || f.inclusive === '1';
                // Newest first; the next page goes on below the last ts handed out.
                const cursor = decodeCursor(ctx);
                const below = cursor && cursor.startsWith('below:') ? cursor.slice(6) : f.latest;
                const inRange = list.filter((m) => (inclusive ? tsCompare(m.ts, oldest) >= 0 : tsCompare(m.ts, oldest) > 0) && (!below || tsCompare(m.ts, below) < 0));
                inRange.sort((a, b) => tsCompare(b.ts, a.ts));
                const messages = inRange.slice(0, limit);
                const more = inRange.length > limit;
                const json = { ok: true, messages, has_more: more, pin_count: 0, channel_actions_ts: null, channel_actions_count: 0 };
                if (more) json.response_metadata = { next_cursor: encodeCursor(`below:${messages[messages.length - 1].ts}`) };
                return { json };
            } },
            { method: 'POST', path: '/api/conversations.replies', handler: (ctx) => {
                const f = form(ctx);
                const parent = (ctx.state.messages[f.channel] || []).find((m) => m.ts === f.ts);
                if (!parent) return fail('thread_not_found');
                const limit = pageLimit(ctx, 1000);
                const all = [parent, ...(ctx.state.replies[f.ts] || [])];
                return { json: { ok: true, messages: all.slice(0, limit), has_more: all.length > limit } };
            } },
            { method: 'POST', path: '/api/chat.postMessage', handler: (ctx) => {
                const f = form(ctx);
                if (!ctx.state.messages[f.channel]) return fail('channel_not_found');
                const message = { type: 'message', text: f.text || '', ts: newTs(ctx.state), user: ctx.state.auth.user_id };
                if (f.thread_ts) { message.thread_ts = f.thread_ts; ctx.state.replies[f.thread_ts] = [...(ctx.state.replies[f.thread_ts] || []), message]; }
                else ctx.state.messages[f.channel].push(message);
                return { json: { ok: true, channel: f.channel, ts: message.ts, message: { text: message.text, type: 'message', ts: message.ts, user: message.user } } };
            } },
            { method: 'POST', path: '/api/reactions.add', handler: (ctx) => {
                const f = form(ctx);
                if (ctx.state.reactions.some((r) => r.channel === f.channel && r.timestamp === f.timestamp && r.name === f.name)) return fail('already_reacted');
                ctx.state.reactions.push({ channel: f.channel, timestamp: f.timestamp, name: f.name });
                return { json: { ok: true } };
            } },
        ],
    };
};
