'use strict';
const { Contract } = require('../lib/contract');

// The key and token go in the query ("key", "token"), as the app sends them
// (https://developer.atlassian.com/cloud/trello/guides/rest-api/authorization/).
const credentials = (ctx) => ({ key: ctx.query.get('key'), token: ctx.query.get('token') });

const initialState = () => ({
    key: 'trello-key',
    token: 'trello-token',
    me: { id: 'm1', fullName: 'Ada Lovelace', username: 'ada' },
    boards: [{ id: 'b1', name: 'Engine', closed: false }],
    cards: [{ id: 'c1', name: 'Oil the gears', idBoard: 'b1', due: '2026-12-16T12:00:00.000Z', desc: '', closed: false }],
});

// Only the fields asked for (and the id), as Trello does.
function fields(item, wanted) {
    const list = String(wanted || '').split(',').filter(Boolean);
    if (!list.length) return item;
    return Object.fromEntries(Object.entries(item).filter(([k]) => k === 'id' || list.includes(k)));
}

module.exports = () => {
    // Trello refuses credentials in plain text.
    const errorAnswer = (status, message) => ({ status, text: status === 401 && message !== 'invalid key' ? 'invalid token' : message, headers: { 'content-type': 'text/plain; charset=utf-8' } });
    const open = (ctx, list) => list.filter((x) => ctx.query.get('filter') !== 'open' || !x.closed).map((x) => fields(x, ctx.query.get('fields')));
    return {
        name: 'trello',
        contract: new Contract('trello-documented.json'),
        initialState,
        errorAnswer,
        // Without a key Trello cannot tell the application, without a token the user.
        rules: [
            {
                name: 'key',
                doc: 'https://developer.atlassian.com/cloud/trello/guides/rest-api/authorization/',
                broken: (ctx) => (credentials(ctx).key ? null : 'the request carries no API key'),
                answer: () => errorAnswer(401, 'invalid key'),
            },
            {
                name: 'token',
                doc: 'https://developer.atlassian.com/cloud/trello/guides/rest-api/authorization/',
                broken: (ctx) => (credentials(ctx).token ? null : 'the request carries no token'),
                answer: () => errorAnswer(401, 'invalid token'),
            },
        ],
        authorize: (ctx) => {
            const { key, token } = credentials(ctx);
            if (key !== ctx.state.key) return errorAnswer(401, 'invalid key');
            return token === ctx.state.token ? null : errorAnswer(401, 'invalid token');
        },
        routes: [
            { method: 'GET', path: '/1/members/me', handler: (ctx) => ({ json: fields(ctx.state.me, ctx.query.get('fields')) }) },
            { method: 'GET', path: '/1/members/me/boards', handler: (ctx) => ({ json: open(ctx, ctx.state.boards) }) },
            { method: 'GET', path: '/1/members/me/cards', handler: (ctx) => ({ json: open(ctx, ctx.state.cards) }) },
        ],
    };
};
