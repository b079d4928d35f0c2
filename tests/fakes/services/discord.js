'use strict';
const { Contract } = require('../lib/contract');
const { userAgent, bodyType } = require('../lib/rules');

const user = (id, username) => ({ id, username, avatar: null, discriminator: '0', public_flags: 0, flags: 0, global_name: username, primary_guild: null });

function message(id, channelId, author, content, extra = {}) {
    return { type: 0, content, mentions: [], mention_roles: [], attachments: [], embeds: [], timestamp: '2026-12-15T09:00:00.000000+00:00',
        edited_timestamp: null, flags: 0, components: [], id, channel_id: channelId, author, pinned: false, mention_everyone: false, tts: false, ...extra };
}

const initialState = () => ({
    token: 'discord-user-token',
    me: { ...user('100', 'ada'), mfa_enabled: false, locale: 'en-GB' },
    guilds: [{ id: '200', name: 'Engines', icon: null, banner: null, owner: true, permissions: '2147483647', features: [] }],
    channels: { 200: [{ id: '300', type: 0, flags: 0, guild_id: '200', name: 'general', position: 0 }] },
    messages: { 300: [message('400', '300', user('101', 'charles'), 'add Write the report 30m')] },
    reactions: [],
    nextId: 500,
});

// Discord's documented global limit is 50 requests a second; each route's own
// limit is not published but told in its answers' headers, so the fake's are
// set in its state ("rateLimits": { read, post, react: [count, windowMs] }),
// per channel (a route's major parameter), by default as loose as the global one.
// A server holds at most 500 channels (Discord's documented limit).
const MAX_GUILD_CHANNELS = 500;
const GLOBAL = { bucket: 'global', limit: 50, windowMs: 1000, global: true };
const ROUTE_DEFAULTS = { read: [50, 1000], post: [50, 1000], react: [50, 1000] };
function routeLimit(ctx) {
    const channel = (ctx.params || [])[0];
    const name = /\/messages$/.test(ctx.rawPath) ? (ctx.method === 'GET' ? 'read' : 'post') : /\/reactions\//.test(ctx.rawPath) ? 'react' : null;
    if (!name) return null;
    const [limit, windowMs] = (ctx.state.rateLimits || {})[name] || ROUTE_DEFAULTS[name];
    return { bucket: `${name}:${channel}`, name, limit, windowMs };
}

// Discord's ids grow with time: a new message's is past every id held, and
// past the last one handed out.
function newId(state) {
    let next = BigInt(String(state.nextId));
    for (const list of Object.values(state.messages)) {
        for (const m of list) if (/^[0-9]+$/.test(String(m.id)) && BigInt(m.id) >= next) next = BigInt(m.id) + 1n;
    }
    state.nextId = String(next + 1n);
    return String(next);
}

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: status === 429 ? { message: 'You are being rate limited.', retry_after: 2, global: false } : { message, code: { 401: 0, 403: 50001, 404: 10003 }[status] || 0 } });
    // A text channel of a server that has no messages set up has none yet.
    const messagesOf = (ctx) => {
        const id = ctx.params[0];
        if (!ctx.state.messages[id] && Object.values(ctx.state.channels).some((list) => list.some((c) => c.id === id))) ctx.state.messages[id] = [];
        return ctx.state.messages[id];
    };
    return {
        name: 'discord',
        contract: new Contract('discord-subset.json'),
        initialState,
        errorAnswer,
        // Snowflakes are decimal texts: a copy's id stays one, and greater than the original's.
        copyItem: (item, n) => {
            const copy = JSON.parse(JSON.stringify(item));
            if (/^[0-9]+$/.test(String(copy.id))) copy.id = String(BigInt(copy.id) * 100000n + BigInt(n));
            return copy;
        },
        rules: [
            // https://discord.com/developers/docs/reference#user-agent: an HTTP API
            // client names itself as "DiscordBot ($url, $versionNumber)"; one that
            // does not is blocked at Discord's edge, which answers as
            // https://github.com/discord/discord-api-docs/issues/6473 shows.
            userAgent({
                doc: 'https://discord.com/developers/docs/reference#user-agent',
                form: /^DiscordBot \([^\s,()]+, [^\s,()]+\)/,
                formText: 'DiscordBot ($url, $versionNumber)',
                answer: () => ({ status: 403, json: { message: 'internal network error', code: 40333 } }),
            }),
            // https://discord.com/developers/docs/reference#http-api: bodies are JSON
            // with "Content-Type: application/json"; a message body read as
            // anything else has no content (JSON error 50006,
            // https://discord.com/developers/docs/topics/opcodes-and-status-codes#json).
            bodyType({
                doc: 'https://discord.com/developers/docs/reference#http-api',
                answer: () => ({ status: 400, json: { message: 'Cannot send an empty message', code: 50006 } }),
            }),
        ],
        // A user token goes bare in Authorization.
        authorize: (ctx) => (ctx.headers.authorization === ctx.state.token ? null : errorAnswer(401, '401: Unauthorized')),
        rateLimits: (ctx) => [GLOBAL, routeLimit(ctx)].filter(Boolean),
        rateLimitedAnswer: (ctx, seconds, limit) => ({
            status: 429,
            headers: { 'retry-after': String(Math.ceil(seconds)), 'x-ratelimit-scope': 'user', ...(limit.global ? { 'x-ratelimit-global': 'true' } : {}) },
            json: { message: 'You are being rate limited.', retry_after: Math.round(seconds * 1000) / 1000, global: !!limit.global },
        }),
        rateHeaders: (limit, remaining, resetAfter, nowMs) => (limit.global ? {} : {
            'x-ratelimit-limit': String(limit.limit),
            'x-ratelimit-remaining': String(remaining),
            'x-ratelimit-reset': String((nowMs / 1000 + resetAfter).toFixed(3)),
            'x-ratelimit-reset-after': resetAfter.toFixed(3),
            'x-ratelimit-bucket': limit.name,
        }),
        routes: [
            { method: 'GET', path: '/api/v10/users/@me', handler: (ctx) => ({ json: ctx.state.me }) },
            { method: 'GET', path: '/api/v10/users/@me/guilds', handler: (ctx) => {
                const limit = Math.min(Math.max(Number(ctx.query.get('limit')) || 200, 1), 200);
                const after = ctx.query.get('after');
                const before = ctx.query.get('before');
                const sorted = [...ctx.state.guilds].sort((a, b) => (BigInt(a.id) < BigInt(b.id) ? -1 : BigInt(a.id) > BigInt(b.id) ? 1 : 0));
                if (before !== null) return { json: sorted.filter((g) => BigInt(g.id) < BigInt(before)).slice(-limit) };
                return { json: sorted.filter((g) => after === null || BigInt(g.id) > BigInt(after)).slice(0, limit) };
            } },
            { method: 'GET', path: /^\/api\/v10\/guilds\/([^/]+)\/channels$/, handler: (ctx) => {
                const list = ctx.state.channels[ctx.params[0]];
                return list ? { json: list.slice(0, MAX_GUILD_CHANNELS) } : errorAnswer(404, 'Unknown Guild');
            } },
            { method: 'GET', path: /^\/api\/v10\/channels\/([^/]+)\/messages$/, handler: (ctx) => {
                const list = messagesOf(ctx);
                if (!list) return errorAnswer(404, 'Unknown Channel');
                const after = ctx.query.get('after');
                const rawLimit = ctx.query.get('limit');
                let limit = rawLimit === null ? 50 : Number(rawLimit);
                if (!Number.isInteger(limit) || limit < 1 || limit > 100) {
                    ctx.fake.violation('request', ctx, `limit must be an integer from 1 to 100, got ${JSON.stringify(rawLimit)}`);
                    limit = Math.min(Math.max(Number.isInteger(limit) ? limit : 50, 1), 100);
                }
                const newer = list.filter((m) => !after || BigInt(m.id) > BigInt(after));
                return { json: newer.slice(0, limit).reverse() };
            } },
            { method: 'POST', path: /^\/api\/v10\/channels\/([^/]+)\/messages$/, handler: (ctx) => {
                const list = messagesOf(ctx);
                if (!list) return errorAnswer(404, 'Unknown Channel');
                const body = ctx.json || {};
                const extra = body.message_reference ? { message_reference: { type: 0, channel_id: ctx.params[0], message_id: body.message_reference.message_id } } : {};
                const made = message(newId(ctx.state), ctx.params[0], user(ctx.state.me.id, ctx.state.me.username), String(body.content || ''), extra);
                list.push(made);
                return { json: made };
            } },
            { method: 'PUT', path: /^\/api\/v10\/channels\/([^/]+)\/messages\/([^/]+)\/reactions\/([^/]+)\/@me$/, handler: (ctx) => {
                const list = messagesOf(ctx);
                if (!list || !list.some((m) => m.id === ctx.params[1])) return errorAnswer(404, 'Unknown Message');
                // The user's reaction with an emoji is there once, however often it is put.
                const reaction = { channel: ctx.params[0], message: ctx.params[1], emoji: ctx.params[2] };
                if (!ctx.state.reactions.some((r) => r.channel === reaction.channel && r.message === reaction.message && r.emoji === reaction.emoji)) ctx.state.reactions.push(reaction);
                return { status: 204 };
            } },
        ],
    };
};
