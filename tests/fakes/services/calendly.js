'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme } = require('../lib/rules');

const initialState = () => ({
    token: 'calendly-pat',
    user: { uri: 'https://api.calendly.com/users/AAAA', name: 'Ada Lovelace', email: 'ada@example.com', current_organization: 'https://api.calendly.com/organizations/OOOO', timezone: 'Europe/London' },
    // The user's role in the organization: "user" (a member), "admin" or "owner".
    role: 'user',
    events: [{ uri: 'https://api.calendly.com/scheduled_events/EEE1', name: 'Intro call', status: 'active', start_time: '2026-12-15T14:00:00.000000Z', end_time: '2026-12-15T14:30:00.000000Z' }],
});

const LIST_EVENTS = 'https://developer.calendly.com/api-docs/calendly-api/scheduled-events/list-scheduled-events';

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { title: { 401: 'Unauthenticated', 403: 'Permission Denied', 404: 'Resource Not Found', 429: 'Too Many Requests' }[status] || 'Internal Server Error', message } });
    return {
        name: 'calendly',
        contract: new Contract('calendly-documented.json'),
        initialState,
        errorAnswer,
        rules: [
            // https://developer.calendly.com/how-to-authenticate-with-personal-access-tokens: "Authorization: Bearer".
            authScheme({ scheme: 'Bearer', doc: 'https://developer.calendly.com/how-to-authenticate-with-personal-access-tokens',
                answer: () => errorAnswer(401, 'The access token is invalid') }),
            // List Events: a listing names the user or the organization it is for.
            {
                name: 'user or organization',
                doc: LIST_EVENTS,
                broken: (ctx) => (ctx.rawPath === '/scheduled_events' && !ctx.query.get('user') && !ctx.query.get('organization') ? '/scheduled_events needs "user" or "organization"' : null),
                answer: () => ({ status: 400, json: { title: 'Invalid Argument', message: 'The supplied parameters are invalid.',
                    details: [{ parameter: 'user', message: 'one of user or organization must be provided' }] } }),
            },
            // List Events: "Pass `organization` parameter to return events for that
            // organization (requires admin/owner privilege)"; "`user` can only be used
            // alone when requesting your own personal events". Refused with Calendly's
            // 403 (title "Permission Denied", its description's example message).
            {
                name: 'organization needs admin rights',
                doc: LIST_EVENTS,
                broken: (ctx) => (ctx.rawPath === '/scheduled_events' && ctx.query.get('organization') && !['admin', 'owner'].includes(ctx.state.role)
                    ? `"organization" on /scheduled_events needs an admin or owner of the organization; the user's role is "${ctx.state.role}"` : null),
                answer: () => ({ status: 403, json: { title: 'Permission Denied', message: 'You do not have permission to access this resource.' } }),
            },
        ],
        authorize: (ctx) => (requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer) ? errorAnswer(401, 'The access token is invalid') : null),
        routes: [
            { method: 'GET', path: '/users/me', handler: (ctx) => ({ json: { resource: ctx.state.user } }) },
            { method: 'GET', path: '/scheduled_events', handler: (ctx) => {
                const min = ctx.query.get('min_start_time');
                const max = ctx.query.get('max_start_time');
                const status = ctx.query.get('status');
                const events = ctx.state.events.filter((e) => (!min || e.start_time >= min) && (!max || e.start_time < max) && (!status || e.status === status));
                return { json: { collection: events, pagination: { count: events.length, next_page: null, next_page_token: null } } };
            } },
        ],
    };
};
