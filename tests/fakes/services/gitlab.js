'use strict';
const { Contract } = require('../lib/contract');

const initialState = () => ({
    token: 'glpat-fake',
    user: { id: 1, username: 'ada', name: 'Ada Lovelace', web_url: 'https://gitlab.example.com/ada' },
    mergeRequests: [{ id: 11, iid: 3, project_id: 7, title: 'Mend the mill', state: 'opened', draft: false, web_url: 'https://gitlab.example.com/ada/mill/-/merge_requests/3',
        updated_at: '2026-12-14T10:00:00.000Z', references: { full: 'ada/mill!3' }, author: { id: 1, username: 'ada', name: 'Ada Lovelace' }, reviewers: [] }],
    approvals: { '7/3': { approved: false, approvals_required: 1, approvals_left: 1, approved_by: [] } },
});

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { message: `${status} ${message}` } });
    return {
        name: 'gitlab',
        contract: new Contract('gitlab-documented.json'),
        initialState,
        errorAnswer,
        authorize: (ctx) => (ctx.headers['private-token'] === ctx.state.token ? null : errorAnswer(401, 'Unauthorized')),
        routes: [
            { method: 'GET', path: '/api/v4/user', handler: (ctx) => ({ json: ctx.state.user }) },
            { method: 'GET', path: '/api/v4/merge_requests', handler: (ctx) => {
                const reviewer = ctx.query.get('reviewer_username');
                const list = ctx.state.mergeRequests.filter((m) => (ctx.query.get('state') ? m.state === ctx.query.get('state') : true)
                    && (reviewer ? (m.reviewers || []).some((r) => r.username === reviewer) : m.author.username === ctx.state.user.username));
                return { json: list };
            } },
            { method: 'GET', path: /^\/api\/v4\/projects\/([^/]+)\/merge_requests\/([^/]+)\/approvals$/, handler: (ctx) => {
                const a = ctx.state.approvals[`${ctx.params[0]}/${ctx.params[1]}`];
                return a ? { json: a } : errorAnswer(404, 'Not found');
            } },
        ],
    };
};
