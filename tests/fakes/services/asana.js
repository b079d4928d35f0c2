'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme } = require('../lib/rules');

const initialState = () => ({
    token: 'asana-token',
    me: { gid: '1001', resource_type: 'user', name: 'Ada Lovelace', email: 'ada@example.com' },
    workspaces: [{ gid: '2001', resource_type: 'workspace', name: 'Engines' }],
    tasks: [{ gid: '3001', resource_type: 'task', name: 'Write the notes', notes: 'On the engine', due_on: '2026-12-16',
        memberships: [{ project: { gid: '4001', resource_type: 'project', name: 'Analytical' } }] }],
});

// Fields beyond gid and resource_type only when opt_fields asks for them, as Asana does.
function pick(item, optFields) {
    const wanted = new Set(String(optFields || '').split(',').filter(Boolean).map((f) => f.split('.')[0]));
    return Object.fromEntries(Object.entries(item).filter(([k]) => k === 'gid' || k === 'resource_type' || wanted.has(k)));
}

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { errors: [{ message, help: 'For more information on API status codes and how to handle them, read the docs on errors: https://developers.asana.com/docs/errors' }] } });
    return {
        name: 'asana',
        // Asana's documentation takes the word "now" for completed_since.
        contract: new Contract('asana-subset.json', { paramValues: { completed_since: (v) => v === 'now' } }),
        initialState,
        errorAnswer,
        // https://developers.asana.com/docs/authentication: "Authorization: Bearer <token>";
        // refused with 401 "Not Authorized" (https://developers.asana.com/docs/errors).
        rules: [authScheme({ scheme: 'Bearer', doc: 'https://developers.asana.com/docs/authentication', answer: () => errorAnswer(401, 'Not Authorized') })],
        authorize: (ctx) => (requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer) ? errorAnswer(401, 'Not Authorized') : null),
        routes: [
            { method: 'GET', path: '/api/1.0/users/me', handler: (ctx) => ({ json: { data: pick(ctx.state.me, ctx.query.get('opt_fields')) } }) },
            { method: 'GET', path: '/api/1.0/workspaces', handler: (ctx) => ({ json: { data: ctx.state.workspaces.map((w) => pick(w, ctx.query.get('opt_fields'))), next_page: null } }) },
            { method: 'GET', path: '/api/1.0/tasks', handler: (ctx) => {
                if (!ctx.query.get('workspace') && !ctx.query.get('project') && !ctx.query.get('section'))
                    return errorAnswer(400, 'Must specify exactly one of project, tag, section, user task list, or assignee + workspace');
                // One page of `limit` (Asana's documented 1 to 100); the offset token is the next item's index.
                const limit = Math.min(Math.max(Number(ctx.query.get('limit')) || 100, 1), 100);
                const offset = ctx.query.get('offset');
                const start = offset === null ? 0 : Number(offset.replace(/^o/, ''));
                if (offset !== null && !(Number.isInteger(start) && start >= 0 && start < ctx.state.tasks.length))
                    return errorAnswer(400, 'offset: Your pagination token is invalid.');
                const end = Math.min(start + limit, ctx.state.tasks.length);
                const next = end < ctx.state.tasks.length ? { offset: `o${end}`, path: `/tasks?limit=${limit}&offset=o${end}`, uri: `https://app.asana.com/api/1.0/tasks?limit=${limit}&offset=o${end}` } : null;
                return { json: { data: ctx.state.tasks.slice(start, end).map((t) => pick(t, ctx.query.get('opt_fields'))), next_page: next } };
            } },
        ],
    };
};
