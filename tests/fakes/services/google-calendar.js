'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme } = require('../lib/rules');

// The answers Google documents at https://developers.google.com/calendar/api/guides/errors.
const invalidCredentials = { status: 401, json: { error: { errors: [{ domain: 'global', reason: 'authError', message: 'Invalid Credentials', locationType: 'header', location: 'Authorization' }],
    code: 401, message: 'Invalid Credentials' } } };
const badRequest = { status: 400, json: { error: { errors: [{ domain: 'global', reason: 'badRequest', message: 'Bad Request' }], code: 400, message: 'Bad Request' } } };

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
        rules: [
            // https://developers.google.com/identity/protocols/oauth2/native-app#callinganapi:
            // the access token goes as "Authorization: Bearer".
            authScheme({
                scheme: 'Bearer',
                doc: 'https://developers.google.com/identity/protocols/oauth2/native-app#callinganapi',
                answer: () => invalidCredentials,
            }),
            // A '+' left unencoded in an offset arrives as a space, and the time
            // no longer reads as one (https://developers.google.com/calendar/api/v3/reference/events/list:
            // an RFC 3339 timestamp with a mandatory offset).
            {
                name: 'timeMin/timeMax',
                doc: 'https://developers.google.com/calendar/api/v3/reference/events/list',
                broken: (ctx) => ['timeMin', 'timeMax'].filter((k) => new RegExp(`[?&]${k}=[^&]*\\+`).test(ctx.rawQuery))
                    .map((k) => `"+" in ${k} must be sent as %2B`)[0] || null,
                answer: () => badRequest,
            },
        ],
        authorize: (ctx) => (requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer) ? invalidCredentials : null),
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
