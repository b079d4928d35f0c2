'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');

const initialState = () => ({
    token: 'calendly-pat',
    user: { uri: 'https://api.calendly.com/users/AAAA', name: 'Ada Lovelace', email: 'ada@example.com', current_organization: 'https://api.calendly.com/organizations/OOOO', timezone: 'Europe/London' },
    events: [{ uri: 'https://api.calendly.com/scheduled_events/EEE1', name: 'Intro call', status: 'active', start_time: '2026-12-15T14:00:00.000000Z', end_time: '2026-12-15T14:30:00.000000Z' }],
});

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { title: { 401: 'Unauthenticated', 403: 'Permission Denied', 404: 'Resource Not Found', 429: 'Too Many Requests' }[status] || 'Internal Server Error', message } });
    return {
        name: 'calendly',
        contract: new Contract('calendly-documented.json'),
        initialState,
        errorAnswer,
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        // Calendly refuses a listing without the user or organization it is for.
        checkRequest: (ctx) => (ctx.rawPath === '/scheduled_events' && !ctx.query.get('user') && !ctx.query.get('organization') ? ['request: /scheduled_events needs "user" or "organization"'] : []),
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
