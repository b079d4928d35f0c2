'use strict';
const fs = require('fs');
const path = require('path');
const { buildSchema, parse, validate, execute } = require('graphql');
const { Contract } = require('../lib/contract');
const { requireAuthorization, requireHeader } = require('../lib/helpers');
const { userAgent, bodyType, headerOf } = require('../lib/rules');

const schema = buildSchema(fs.readFileSync(path.join(__dirname, '..', 'contracts', 'github-graphql-subset.graphql'), 'utf8'), { assumeValidSDL: true });

const user = (login) => ({
    login, id: 583231, node_id: 'MDQ6VXNlcjU4MzIzMQ==', avatar_url: 'https://avatars.githubusercontent.com/u/583231?v=4', gravatar_id: '',
    url: `https://api.github.com/users/${login}`, html_url: `https://github.com/${login}`, followers_url: `https://api.github.com/users/${login}/followers`,
    following_url: `https://api.github.com/users/${login}/following{/other_user}`, gists_url: `https://api.github.com/users/${login}/gists{/gist_id}`,
    starred_url: `https://api.github.com/users/${login}/starred{/owner}{/repo}`, subscriptions_url: `https://api.github.com/users/${login}/subscriptions`,
    organizations_url: `https://api.github.com/users/${login}/orgs`, repos_url: `https://api.github.com/users/${login}/repos`,
    events_url: `https://api.github.com/users/${login}/events{/privacy}`, received_events_url: `https://api.github.com/users/${login}/received_events`,
    type: 'User', site_admin: false, name: 'Ada Lovelace', company: null, blog: '', location: null, email: null, hireable: null, bio: null,
    public_repos: 2, public_gists: 0, followers: 1, following: 0, created_at: '2011-01-25T18:44:36Z', updated_at: '2026-11-01T10:00:00Z',
});

// The versions of the REST API GitHub serves.
const API_VERSIONS = ['2022-11-28'];

const initialState = () => ({
    token: 'ghp_faketoken',
    user: user('ada'),
    viewer: { login: 'ada' },
    // What each search query returns, by the query text; the rest return none.
    searches: { default: [{ __typename: 'PullRequest', number: 7, title: 'Fix the engine', url: 'https://github.com/ada/engine/pull/7', isDraft: false,
        repository: { nameWithOwner: 'ada/engine' }, reviewDecision: 'REVIEW_REQUIRED', reviews: { nodes: [] } }] },
});

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { message, documentation_url: 'https://docs.github.com/rest' } });
    return {
        name: 'github',
        // GitHub lists only application/json; its own media type is what clients send.
        contract: new Contract('github-rest-subset.json', { allowAccept: ['application/vnd.github+json'],
            elsewhere: { 'POST /graphql': 'checked against the GraphQL schema below' } }),
        initialState,
        errorAnswer,
        rules: [
            // https://docs.github.com/en/rest/using-the-rest-api/getting-started-with-the-rest-api#user-agent
            // (the same for the GraphQL endpoint): no User-Agent, no answer but this 403.
            userAgent({
                doc: 'https://docs.github.com/en/rest/using-the-rest-api/getting-started-with-the-rest-api#user-agent',
                answer: () => ({ status: 403, headers: { 'content-type': 'text/plain; charset=utf-8' },
                    text: 'Request forbidden by administrative rules. Please make sure your request has a User-Agent header (https://docs.github.com/en/rest/overview/resources-in-the-rest-api#user-agent-required). Check https://developer.github.com for other possible causes.\n' }),
            }),
            // https://docs.github.com/en/rest/about-the-rest-api/api-versions: a version
            // GitHub does not serve is answered with 400.
            {
                name: 'X-GitHub-Api-Version',
                doc: 'https://docs.github.com/en/rest/about-the-rest-api/api-versions',
                broken: (ctx) => {
                    const sent = headerOf(ctx, 'x-github-api-version');
                    return sent !== undefined && !API_VERSIONS.includes(sent.trim()) ? `X-GitHub-Api-Version ${JSON.stringify(sent)} is no version GitHub serves` : null;
                },
                answer: (ctx) => ({ status: 400, json: { message: `Unsupported 'X-GitHub-Api-Version' header: ${headerOf(ctx, 'x-github-api-version')}. Supported versions: ${API_VERSIONS.join(', ')}.`,
                    documentation_url: 'https://docs.github.com/rest/about-the-rest-api/api-versions' } }),
            },
            // https://docs.github.com/en/graphql/guides/forming-calls-with-graphql#communicating-with-graphql:
            // the body is JSON; what does not come as JSON is answered as bad JSON
            // (https://docs.github.com/en/rest/using-the-rest-api/troubleshooting-the-rest-api).
            bodyType({
                doc: 'https://docs.github.com/en/graphql/guides/forming-calls-with-graphql#communicating-with-graphql',
                answer: () => ({ status: 400, json: { message: 'Problems parsing JSON', documentation_url: 'https://docs.github.com/graphql' } }),
            }),
        ],
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        checkRequest: (ctx) => {
            if (ctx.rawPath === '/user') requireHeader(ctx, 'X-GitHub-Api-Version', '2022-11-28');
            if (ctx.method !== 'POST' || ctx.rawPath !== '/graphql') return [];
            if (!ctx.json || typeof ctx.json.query !== 'string') return ['request: the GraphQL body must be JSON with a "query" string'];
            try {
                return validate(schema, parse(ctx.json.query)).map((e) => `request: GraphQL: ${e.message}`);
            } catch (e) { return [`request: GraphQL: ${e.message}`]; }
        },
        routes: [
            { method: 'GET', path: '/user', handler: (ctx) => ({ json: ctx.state.user }) },
            { method: 'POST', path: '/graphql', handler: async (ctx) => {
                let document;
                try { document = parse(ctx.json.query); } catch (e) { return { json: { errors: [{ message: e.message }] } }; }
                const root = { viewer: ctx.state.viewer,
                    search: ({ query, first, last }) => {
                        const all = (ctx.state.searches[query] || ctx.state.searches.default || []).slice(0, 1000);
                        const size = first !== undefined && first !== null ? first : last;
                        if (!Number.isInteger(size) || size < 1 || size > 100)
                            throw new Error(`You must provide a \`first\` or \`last\` value from 1 to 100 to properly paginate the \`search\` connection (got ${size}).`);
                        return { nodes: first !== undefined && first !== null ? all.slice(0, size) : all.slice(-size) };
                    } };
                // Executing against the schema makes the answer the schema's shape; wrong state shows as errors.
                const result = await execute({ schema, document, rootValue: root, variableValues: ctx.json.variables });
                if (result.errors) for (const e of result.errors) ctx.fake.violation('answer', ctx, `answer: GraphQL: ${e.message}`);
                return { json: JSON.parse(JSON.stringify(result)) };
            } },
        ],
    };
};
