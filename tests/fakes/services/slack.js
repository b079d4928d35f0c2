'use strict';
const { Contract } = require('../lib/contract');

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

function newTs(state) {
    state.nextTs += 1;
    return `${state.nextTs}.000100`;
}

module.exports = () => {
    // Slack answers HTTP 200 with ok:false for its own errors; the status modes use the given status.
    const errorAnswer = (status, message) => ({ status, json: { ok: false, error: status === 401 ? 'invalid_auth' : status === 429 ? 'ratelimited' : status === 404 ? 'channel_not_found' : 'fatal_error', warning: message } });
    const fail = (error) => ({ json: { ok: false, error } });
    const form = (ctx) => ctx.form || {};
    return {
        name: 'slack',
        // The app-transport variant: form-encoded POSTs with the token in the body.
        // Slack answers its own errors with HTTP 200 and ok:false, which the description gives as "default".
        // Slack answers a history with nothing new with an empty list, which the description does not allow.
        contract: new Contract('slack-subset.app-transport.json', { failureIsDefault: true, emptyLists: { 'POST /api/conversations.history': ['messages'] } }),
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
        // A browser sign-in token works only with the session's "d" cookie.
        authorize: (ctx) => (form(ctx).token === ctx.state.token && ctx.cookies.d === ctx.state.cookie ? null : fail('invalid_auth')),
        routes: [
            { method: 'POST', path: '/api/auth.test', handler: (ctx) => ({ json: { ok: true, ...ctx.state.auth } }) },
            { method: 'POST', path: '/api/conversations.list', handler: (ctx) => ({ json: { ok: true, channels: ctx.state.channels, response_metadata: { next_cursor: '' } } }) },
            { method: 'POST', path: '/api/conversations.history', handler: (ctx) => {
                const list = ctx.state.messages[form(ctx).channel];
                if (!list) return fail('channel_not_found');
                const oldest = Number(form(ctx).oldest || 0);
                const messages = list.filter((m) => Number(m.ts) > oldest).slice().reverse();
                return { json: { ok: true, messages, has_more: false, pin_count: 0, channel_actions_ts: null, channel_actions_count: 0 } };
            } },
            { method: 'POST', path: '/api/conversations.replies', handler: (ctx) => {
                const f = form(ctx);
                const parent = (ctx.state.messages[f.channel] || []).find((m) => m.ts === f.ts);
                if (!parent) return fail('thread_not_found');
                return { json: { ok: true, messages: [parent, ...(ctx.state.replies[f.ts] || [])], has_more: false } };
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
