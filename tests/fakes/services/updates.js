'use strict';
// The maker's update service: GET /api/updates/latest?currentVersion=…
// answers whether a newer release is out and its release record. It has no
// published description; the shape is the one the app's update check reads.
const initialState = () => ({
    updateAvailable: false,
    latest: { version: '0.0.1', minimumOSVersion: '0', downloadUrl: 'https://updates.example.com/Quorent-0.0.1.deb',
        sha256Checksum: '0'.repeat(64), releaseNotes: '', critical: false, publishedAt: '2026-12-01T00:00:00Z' },
});

module.exports = () => ({
    name: 'updates',
    contract: null,
    initialState,
    errorAnswer: (status, message) => ({ status, json: { success: false, error: message } }),
    checkRequest: (ctx) => (ctx.rawPath === '/api/updates/latest' && !ctx.query.get('currentVersion') ? ['request: "currentVersion" missing'] : []),
    routes: [
        { method: 'GET', path: '/api/updates/latest', handler: (ctx) => ({ json: { success: true, updateAvailable: ctx.state.updateAvailable, latest: ctx.state.latest } }) },
    ],
});
