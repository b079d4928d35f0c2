'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization } = require('../lib/helpers');
const { authScheme } = require('../lib/rules');

const dateTime = (v) => /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:\d{2})?$/.test(v);
const window = [
    { name: 'startDateTime', required: true, check: dateTime, text: 'is no ISO 8601 date and time' },
    { name: 'endDateTime', required: true, check: dateTime, text: 'is no ISO 8601 date and time' },
];

const initialState = () => ({
    token: 'graph-access-token',
    me: { id: 'u1', mail: 'ada@example.com', userPrincipalName: 'ada@example.com' },
    calendars: [{ id: 'cal1', name: 'Calendar', hexColor: '#2d7d9a', isDefaultCalendar: true }],
    events: { cal1: [{ id: 'ev1', subject: 'Stand-up', start: { dateTime: '2026-12-15T08:00:00.0000000', timeZone: 'UTC' }, end: { dateTime: '2026-12-15T08:15:00.0000000', timeZone: 'UTC' } }] },
});

function issuedBy(ctx, issuer) {
    const sent = ctx.headers.authorization || '';
    if (!issuer || !sent.startsWith('Bearer ')) return false;
    const parts = sent.slice(7).split('.');
    if (parts.length !== 3) return false;
    try { return JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8')).iss === issuer; } catch (e) { return false; }
}

function view(ctx, calendarId) {
    const events = ctx.state.events[calendarId];
    if (!events) return { status: 404, json: { error: { code: 'ErrorItemNotFound', message: 'The specified object was not found in the store.' } } };
    return { json: { '@odata.context': 'https://graph.microsoft.com/v1.0/$metadata#users(\'me\')/calendarView', value: events } };
}

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { error: { code: status === 401 ? 'InvalidAuthenticationToken' : status === 429 ? 'TooManyRequests' : 'generalException', message } } });
    return {
        name: 'msgraph',
        // The conversion dropped calendarView's window; Graph requires both ends.
        contract: new Contract('msgraph-subset.depth2.json', { extraParams: {
            'GET /v1.0/me/calendarView': window, 'GET /v1.0/me/calendars/{id_1}/calendarView': window } }),
        initialState,
        errorAnswer,
        rules: [
            // https://learn.microsoft.com/en-us/graph/auth-v2-user#use-the-access-token-to-call-microsoft-graph:
            // the token goes as "Authorization: Bearer"; Graph's codes: https://learn.microsoft.com/en-us/graph/errors
            authScheme({
                scheme: 'Bearer',
                doc: 'https://learn.microsoft.com/en-us/graph/auth-v2-user#use-the-access-token-to-call-microsoft-graph',
                answer: () => ({ status: 401, json: { error: { code: 'InvalidAuthenticationToken', message: 'Access token is empty.' } } }),
            }),
            // https://learn.microsoft.com/en-us/graph/api/user-list-calendarview: startDateTime and endDateTime are required.
            {
                name: 'calendarView window',
                doc: 'https://learn.microsoft.com/en-us/graph/api/user-list-calendarview',
                broken: (ctx) => (/\/calendarView$/.test(ctx.rawPath) && !(ctx.query.get('startDateTime') && ctx.query.get('endDateTime'))
                    ? 'a calendar view needs both startDateTime and endDateTime' : null),
                answer: () => ({ status: 400, json: { error: { code: 'ErrorInvalidParameter',
                    message: 'This request requires a time window specified by the query string parameters StartDateTime and EndDateTime.' } } }),
            },
        ],
        // Graph also takes the tokens its identity platform issues: with
        // "issuer" set (the microsoft-signin fake's address), a bearer token
        // whose claims name that issuer passes.
        authorize: (ctx) => (issuedBy(ctx, ctx.state.issuer) ? null : requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer)),
        routes: [
            { method: 'GET', path: '/v1.0/me', handler: (ctx) => ({ json: { '@odata.context': 'https://graph.microsoft.com/v1.0/$metadata#users/$entity', ...ctx.state.me } }) },
            { method: 'GET', path: '/v1.0/me/calendars', handler: (ctx) => ({ json: { '@odata.context': 'https://graph.microsoft.com/v1.0/$metadata#users(\'me\')/calendars', value: ctx.state.calendars } }) },
            { method: 'GET', path: '/v1.0/me/calendarView', handler: (ctx) => view(ctx, (ctx.state.calendars.find((c) => c.isDefaultCalendar) || {}).id) },
            { method: 'GET', path: /^\/v1\.0\/me\/calendars\/([^/]+)\/calendarView$/, handler: (ctx) => view(ctx, ctx.params[0]) },
        ],
    };
};
