'use strict';
const { Contract } = require('../lib/contract');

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
    const errorAnswer = (status, message) => ({ status, text: status === 401 ? 'invalid token' : message, headers: { 'content-type': 'text/plain; charset=utf-8' } });
    const open = (ctx, list) => list.filter((x) => ctx.query.get('filter') !== 'open' || !x.closed).map((x) => fields(x, ctx.query.get('fields')));
    return {
        name: 'trello',
        contract: new Contract('trello-documented.json'),
        initialState,
        errorAnswer,
        authorize: (ctx) => (ctx.query.get('key') === ctx.state.key && ctx.query.get('token') === ctx.state.token ? null : errorAnswer(401, 'invalid token')),
        routes: [
            { method: 'GET', path: '/1/members/me', handler: (ctx) => ({ json: fields(ctx.state.me, ctx.query.get('fields')) }) },
            { method: 'GET', path: '/1/members/me/boards', handler: (ctx) => ({ json: open(ctx, ctx.state.boards) }) },
            { method: 'GET', path: '/1/members/me/cards', handler: (ctx) => ({ json: open(ctx, ctx.state.cards) }) },
        ],
    };
};
