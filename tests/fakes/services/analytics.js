'use strict';
// The maker's usage-data service: POST /api/analytics/events with the app's
// token in X-App-Token and a JSON batch of events. It has no published
// description; the shape is the one the app's usage collector sends.
const { bodyType } = require('../lib/rules');

const initialState = () => ({ token: 'analytics-app-token', batches: [] });

function batchProblems(body) {
    if (!body || typeof body !== 'object' || Array.isArray(body)) return ['request: the body is no JSON object'];
    const problems = [];
    for (const key of ['installId', 'platform', 'appVersion', 'osVersion'])
        if (typeof body[key] !== 'string' || !body[key]) problems.push(`request: "${key}" must be a non-empty text`);
    if (!Array.isArray(body.events) || !body.events.length) problems.push('request: "events" must be a non-empty list');
    else for (const [i, e] of body.events.entries()) {
        if (!e || typeof e.name !== 'string' || !e.name) problems.push(`request: event ${i} has no "name"`);
        if (!e || typeof e.occurredAt !== 'string' || Number.isNaN(Date.parse(e.occurredAt))) problems.push(`request: event ${i} has no ISO 8601 "occurredAt"`);
    }
    return problems;
}

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { success: false, error: message } });
    return {
        name: 'analytics',
        contract: null,
        initialState,
        errorAnswer,
        // No published page: the upload as the app describes it is a JSON body
        // named as one; any other is refused as unsupported.
        rules: [bodyType({ doc: 'the usage upload of the app (POST /api/analytics/events, Content-Type application/json)',
            answer: () => errorAnswer(415, 'the body must be application/json') })],
        authorize: (ctx) => (ctx.headers['x-app-token'] === ctx.state.token ? null : errorAnswer(401, 'unknown app token')),
        checkRequest: (ctx) => (ctx.method === 'POST' && ctx.rawPath === '/api/analytics/events' ? batchProblems(ctx.json) : []),
        routes: [
            { method: 'POST', path: '/api/analytics/events', handler: (ctx) => {
                ctx.state.batches.push(ctx.json);
                return { json: { success: true, received: ctx.json.events.length } };
            } },
        ],
    };
};
