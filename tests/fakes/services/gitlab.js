'use strict';
const { Contract } = require('../lib/contract');
const { authorization } = require('../lib/rules');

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
        // https://docs.gitlab.com/api/rest/authentication/: a personal access
        // token goes in PRIVATE-TOKEN, or as "Authorization: Bearer"; without
        // one, or with a wrong one, the answer is 401 {"message": "401 Unauthorized"}.
        rules: [{
            name: 'PRIVATE-TOKEN',
            doc: 'https://docs.gitlab.com/api/rest/authentication/',
            broken: (ctx) => (ctx.headers['private-token'] || authorization(ctx).scheme === 'bearer' ? null : 'the request carries no token, neither in PRIVATE-TOKEN nor as a bearer token'),
            answer: () => errorAnswer(401, 'Unauthorized'),
        }],
        authorize: (ctx) => {
            const bearer = authorization(ctx);
            const sent = ctx.headers['private-token'] || (bearer.scheme === 'bearer' ? bearer.value : '');
            return sent === ctx.state.token ? null : errorAnswer(401, 'Unauthorized');
        },
        routes: [
            { method: 'GET', path: '/api/v4/user', handler: (ctx) => ({ json: ctx.state.user }) },
            { method: 'GET', path: '/api/v4/merge_requests', handler: (ctx) => {
                const reviewer = ctx.query.get('reviewer_username');
                const list = ctx.state.mergeRequests.filter((m) => (ctx.query.get('state') ? m.state === ctx.query.get('state') : true)
                    && (reviewer ? (m.reviewers || []).some((r) => r.username === reviewer) : m.author.username === ctx.state.user.username));
                const perPage = Math.min(Math.max(Number(ctx.query.get('per_page')) || 20, 1), 100);
                const page = Math.max(Number(ctx.query.get('page')) || 1, 1);
                const pages = Math.max(Math.ceil(list.length / perPage), 1);
                const headers = { 'x-page': String(page), 'x-per-page': String(perPage), 'x-next-page': page < pages ? String(page + 1) : '', 'x-prev-page': page > 1 ? String(page - 1) : '' };
                // GitLab leaves the totals out past 10,000 items.
                if (list.length <= 10000) Object.assign(headers, { 'x-total': String(list.length), 'x-total-pages': String(pages) });
                return { json: list.slice((page - 1) * perPage, page * perPage), headers };
            } },
            { method: 'GET', path: /^\/api\/v4\/projects\/([^/]+)\/merge_requests\/([^/]+)\/approvals$/, handler: (ctx) => {
                const a = ctx.state.approvals[`${ctx.params[0]}/${ctx.params[1]}`];
                return a ? { json: a } : errorAnswer(404, 'Not found');
            } },
        ],
    };
};
