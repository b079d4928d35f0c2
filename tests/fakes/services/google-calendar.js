'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');

const initialState = () => ({
    token: 'google-access-token',
    calendars: [{ kind: 'calendar#calendarListEntry', id: 'primary@example.com', summary: 'Ada', backgroundColor: '#9fc6e7', primary: true, accessRole: 'owner' }],
    events: { 'primary@example.com': [{ kind: 'calendar#event', id: 'evt1', status: 'confirmed', summary: 'Stand-up',
        start: { dateTime: '2026-12-15T09:00:00+01:00' }, end: { dateTime: '2026-12-15T09:15:00+01:00' } }] },
});

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { error: { code: status, message, errors: [{ message, domain: 'global', reason: status === 401 ? 'authError' : status === 429 ? 'rateLimitExceeded' : 'backendError' }] } } });
    return {
        name: 'google-calendar',
        contract: new Contract('gcal-derived-openapi.json'),
        initialState,
        errorAnswer,
        // A '+' left unencoded in an offset arrives as a space.
        checkRequest: (ctx) => ['timeMin', 'timeMax'].filter((k) => new RegExp(`[?&]${k}=[^&]*\\+`).test(ctx.rawQuery))
            .map((k) => `request: "+" in ${k} must be sent as %2B`),
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        routes: [
            { method: 'GET', path: '/calendar/v3/users/me/calendarList', handler: (ctx) => ({ json: { kind: 'calendar#calendarList', etag: '"p1"', items: ctx.state.calendars } }) },
            { method: 'GET', path: /^\/calendar\/v3\/calendars\/([^/]+)\/events$/, handler: (ctx) => {
                const items = ctx.state.events[ctx.params[0]];
                if (!items) return errorAnswer(404, 'Not Found');
                return { json: { kind: 'calendar#events', summary: ctx.params[0], timeZone: 'UTC', items } };
            } },
        ],
    };
};
