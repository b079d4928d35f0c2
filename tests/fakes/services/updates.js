'use strict';
// The maker's update service: GET /api/updates/latest?currentVersion=…
// answers whether a newer release is out and its release record. It has no
// published description; the shape is the one the app's update check reads.
const initialState = () => ({
    updateAvailable: false,
    latest: { version: '0.0.1', minimumOSVersion: '0', downloadUrl: 'https://updates.example.com/Quorent-0.0.1.deb',
        sha256Checksum: '0'.repeat(64), releaseNotes: '', critical: false, publishedAt: '2026-12-01T00:00:00Z' },
});

const errorAnswer = (status, message) => ({ status, json: { success: false, error: message } });

module.exports = () => ({
    name: 'updates',
    contract: null,
    initialState,
    errorAnswer,
    // With no published page, the app's own description of the check is the
    // rule: the version it runs goes in the query, or there is nothing to
    // compare (refused in the service's error shape).
    rules: [{
        name: 'currentVersion',
        doc: 'the update check of the app (GET /api/updates/latest?currentVersion=…)',
        broken: (ctx) => (ctx.rawPath === '/api/updates/latest' && !ctx.query.get('currentVersion') ? '"currentVersion" missing' : null),
        answer: () => errorAnswer(400, 'currentVersion is required'),
    }],
    routes: [
        { method: 'GET', path: '/api/updates/latest', handler: (ctx) => ({ json: { success: true, updateAvailable: ctx.state.updateAvailable, latest: ctx.state.latest } }) },
    ],
});
