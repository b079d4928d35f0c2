'use strict';
// A WebDAV server (RFC 4918) as cloud sync uses one: files in memory with
// numbered ETags, conditional PUT and DELETE, MKCOL and PROPFIND (Depth 0
// or 1), behind Basic authentication. The protocol has no machine-readable
// description; this follows the RFC's status codes for each method.
const initialState = () => ({ user: 'ada', password: 'webdav-app-password', collections: ['/'], files: {}, nextTag: 0 });

const parentOf = (path) => {
    const p = path.endsWith('/') ? path.slice(0, -1) : path;
    return p.slice(0, p.lastIndexOf('/') + 1);
};
const decoded = (ctx) => {
    try { return decodeURIComponent(ctx.rawPath); } catch (e) {
        ctx.fake.violation('request', ctx, `request: path ${JSON.stringify(ctx.rawPath)} is not valid percent-encoding`);
        return ctx.rawPath;
    }
};
const etagOf = (state, path) => `"${state.files[path].tag}"`;
const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const hrefOf = (path) => path.split('/').map(encodeURIComponent).join('/');

function propfind(ctx, path) {
    const { state } = ctx;
    if (!state.collections.includes(path)) return { status: 404, text: '' };
    const depth = ctx.headers.depth;
    let xml = '<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:">';
    const entry = (p, collection, etag) => {
        xml += `<d:response><d:href>${escapeXml(hrefOf(p))}</d:href><d:propstat><d:prop>`;
        if (etag) xml += `<d:getetag>${escapeXml(etag)}</d:getetag>`;
        xml += collection ? '<d:resourcetype><d:collection/></d:resourcetype>' : '<d:resourcetype/>';
        xml += '</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>';
    };
    entry(path, true, null);
    if (depth !== '0') {
        for (const c of state.collections) if (c !== path && parentOf(c) === path) entry(c, true, null);
        for (const f of Object.keys(state.files)) if (parentOf(f) === path) entry(f, false, etagOf(state, f));
    }
    xml += '</d:multistatus>';
    return { status: 207, headers: { 'content-type': 'application/xml; charset=utf-8' }, text: xml };
}

function handle(ctx) {
    const { state } = ctx;
    const path = decoded(ctx);
    const exists = Object.prototype.hasOwnProperty.call(state.files, path);
    const ifMatch = ctx.headers['if-match'];
    switch (ctx.method) {
    case 'GET':
    case 'HEAD':
        if (!exists) return { status: 404, text: '' };
        return { status: 200, headers: { etag: etagOf(state, path), 'content-type': 'application/octet-stream' }, text: ctx.method === 'GET' ? state.files[path].body : '' };
    case 'PUT':
        if (!state.collections.includes(parentOf(path))) return { status: 409, text: '' };
        if ((ctx.headers['if-none-match'] === '*' && exists) || (ifMatch && (!exists || etagOf(state, path) !== ifMatch))) return { status: 412, text: '' };
        state.files[path] = { body: ctx.body || '', tag: ++state.nextTag };
        return { status: exists ? 204 : 201, headers: { etag: etagOf(state, path) }, text: '' };
    case 'DELETE':
        if (ifMatch && exists && etagOf(state, path) !== ifMatch) return { status: 412, text: '' };
        if (!exists) return { status: 404, text: '' };
        delete state.files[path];
        return { status: 204, text: '' };
    case 'MKCOL':
        if (state.collections.includes(path)) return { status: 405, text: '' };
        if (!state.collections.includes(parentOf(path))) return { status: 409, text: '' };
        state.collections.push(path);
        return { status: 201, text: '' };
    case 'PROPFIND':
        return propfind(ctx, path);
    default:
        return { status: 405, text: '' };
    }
}

// RFC 4918's answers to a request the server will not carry out.
const DAV_ERROR = (condition) => `<?xml version="1.0" encoding="utf-8"?><d:error xmlns:d="DAV:"><d:${condition}/></d:error>`;

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, headers: { 'content-type': 'text/plain; charset=utf-8', ...(status === 401 ? { 'www-authenticate': 'Basic realm="dav"' } : {}) }, text: message });
    return {
        name: 'webdav',
        contract: null,
        initialState,
        errorAnswer,
        rules: [
            // https://www.rfc-editor.org/rfc/rfc4918#section-9.1: a PROPFIND
            // without Depth counts as "infinity", which a server may refuse
            // (403, DAV:propfind-finite-depth), as this one (and Apache's
            // default) does; a Depth that is none of 0, 1, infinity is a bad request
            // (https://www.rfc-editor.org/rfc/rfc4918#section-10.2).
            {
                name: 'Depth',
                doc: 'https://www.rfc-editor.org/rfc/rfc4918#section-9.1',
                broken: (ctx) => (ctx.method === 'PROPFIND' && ctx.headers.depth !== '0' && ctx.headers.depth !== '1'
                    ? `PROPFIND needs Depth 0 or 1, got ${JSON.stringify(ctx.headers.depth)}` : null),
                answer: (ctx) => (ctx.headers.depth === undefined || String(ctx.headers.depth).toLowerCase() === 'infinity'
                    ? { status: 403, headers: { 'content-type': 'application/xml; charset=utf-8' }, text: DAV_ERROR('propfind-finite-depth') }
                    : { status: 400, headers: { 'content-type': 'text/plain; charset=utf-8' }, text: 'Bad Request' }),
            },
            // https://www.rfc-editor.org/rfc/rfc4918#section-9.3: a MKCOL body the server does not know is 415.
            {
                name: 'MKCOL body',
                doc: 'https://www.rfc-editor.org/rfc/rfc4918#section-9.3',
                broken: (ctx) => (ctx.method === 'MKCOL' && ctx.body.length ? 'MKCOL carries a body' : null),
                answer: () => ({ status: 415, headers: { 'content-type': 'text/plain; charset=utf-8' }, text: 'Unsupported Media Type' }),
            },
        ],
        authorize: (ctx) => {
            const expected = `Basic ${Buffer.from(`${ctx.state.user}:${ctx.state.password}`).toString('base64')}`;
            return ctx.headers.authorization === expected ? null : errorAnswer(401, 'Unauthorized');
        },
        routes: ['GET', 'HEAD', 'PUT', 'DELETE', 'MKCOL', 'PROPFIND'].map((method) => ({ method, path: /^\/.*$/, handler: handle })),
    };
};
