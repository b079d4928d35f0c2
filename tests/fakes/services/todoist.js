'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme } = require('../lib/rules');

const initialState = () => ({
    token: 'todoist-token',
    user: { id: '1001', email: 'ada@example.com', full_name: 'Ada Lovelace', tz_info: { timezone: 'Europe/London' } },
    projects: [{ id: '2001', name: 'Inbox', color: 'grey', is_inbox_project: true, order: 0, url: 'https://todoist.com/showProject?id=2001' }],
    tasks: [{ id: '3001', project_id: '2001', content: 'Buy oil', description: '', is_completed: false, priority: 1, labels: [],
        url: 'https://todoist.com/showTask?id=3001', due: { date: '2026-12-16', is_recurring: false, string: 'Dec 16', datetime: null, timezone: null } }],
});

module.exports = () => {
    // Todoist answers errors in plain text.
    const errorAnswer = (status, message) => ({ status, text: message, headers: { 'content-type': 'text/plain; charset=utf-8' } });
    return {
        name: 'todoist',
        contract: new Contract('todoist-documented.json'),
        initialState,
        errorAnswer,
        // https://developer.todoist.com/rest/v2/#authorization: "Authorization: Bearer $token".
        rules: [authScheme({ scheme: 'Bearer', doc: 'https://developer.todoist.com/rest/v2/#authorization', answer: () => errorAnswer(401, 'Unauthorized') })],
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        routes: [
            { method: 'GET', path: '/sync/v9/user', handler: (ctx) => ({ json: ctx.state.user }) },
            { method: 'GET', path: '/rest/v2/projects', handler: (ctx) => ({ json: ctx.state.projects }) },
            { method: 'GET', path: '/rest/v2/tasks', handler: (ctx) => {
                const project = ctx.query.get('project_id');
                return { json: ctx.state.tasks.filter((t) => !t.is_completed && (!project || t.project_id === project)) };
            } },
        ],
    };
};
