'use strict';
const { Contract } = require('../lib/contract');
const { authScheme, bodyType } = require('../lib/rules');

const initialState = () => ({
    email: 'ada@example.com',
    token: 'jira-api-token',
    myself: { accountId: '5b10ac8d82e05b22cc7d4ef5', emailAddress: 'ada@example.com', displayName: 'Ada Lovelace', active: true, timeZone: 'Europe/London' },
    projects: [{ id: '10000', key: 'ENG', name: 'Engine', self: 'https://example.atlassian.net/rest/api/3/project/10000' }],
    issues: [{ id: '10001', key: 'ENG-1', self: 'https://example.atlassian.net/rest/api/3/issue/10001',
        fields: { summary: 'Mend the mill', status: { name: 'To Do' }, priority: { name: 'Medium' }, duedate: '2026-12-20' } }],
});

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { errorMessages: [message], errors: {} } });
    return {
        name: 'jira',
        contract: new Contract('jira-subset.json', { removed: {
            'POST /rest/api/3/search': 'is being removed by Atlassian; the search is POST /rest/api/3/search/jql' } }),
        initialState,
        errorAnswer,
        rules: [
            // https://developer.atlassian.com/cloud/jira/platform/basic-auth-for-rest-apis/:
            // "Authorization: Basic" with the account's e-mail address and an API token.
            authScheme({
                scheme: 'Basic',
                doc: 'https://developer.atlassian.com/cloud/jira/platform/basic-auth-for-rest-apis/',
                answer: () => errorAnswer(401, 'Client must be authenticated to access this resource.'),
            }),
            // https://developer.atlassian.com/cloud/jira/platform/rest/v3/intro/#about: JSON bodies;
            // any other type is 415 (each operation's "Responses").
            bodyType({
                doc: 'https://developer.atlassian.com/cloud/jira/platform/rest/v3/intro/#about',
                answer: () => ({ status: 415, text: '' }),
            }),
        ],
        // Basic auth: the account's e-mail address and an API token.
        authorize: (ctx) => {
            const want = 'Basic ' + Buffer.from(`${ctx.state.email}:${ctx.state.token}`).toString('base64');
            return ctx.headers.authorization === want ? null : errorAnswer(401, 'Client must be authenticated to access this resource.');
        },
        routes: [
            { method: 'GET', path: '/rest/api/3/myself', handler: (ctx) => ({ json: ctx.state.myself }) },
            { method: 'GET', path: '/rest/api/3/project', handler: (ctx) => ({ json: ctx.state.projects }) },
            { method: 'GET', path: '/rest/api/3/project/search', handler: (ctx) => ({ json: { isLast: true, maxResults: 50, startAt: 0, total: ctx.state.projects.length, values: ctx.state.projects } }) },
            { method: 'POST', path: '/rest/api/3/search/jql', handler: (ctx) => {
                if (!ctx.json || typeof ctx.json.jql !== 'string') return errorAnswer(400, 'The JQL query is missing.');
                const fields = Array.isArray(ctx.json.fields) ? ctx.json.fields : [];
                const idsOnly = fields.length > 0 && fields.every((f) => f === 'id' || f === 'key');
                const asked = Number.isInteger(ctx.json.maxResults) && ctx.json.maxResults > 0 ? ctx.json.maxResults : 50;
                const size = Math.min(asked, idsOnly ? 5000 : 100);
                const token = ctx.json.nextPageToken;
                const start = token === undefined || token === null ? 0 : Number(String(token).replace(/^p/, ''));
                if (!(Number.isInteger(start) && start >= 0)) return errorAnswer(400, 'The nextPageToken is invalid.');
                const end = Math.min(start + size, ctx.state.issues.length);
                const page = { issues: ctx.state.issues.slice(start, end), isLast: end >= ctx.state.issues.length };
                if (!page.isLast) page.nextPageToken = `p${end}`;
                return { json: page };
            } },
        ],
    };
};
