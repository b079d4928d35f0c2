'use strict';
// The core every fake shares: state set by the test, a record of every
// request, contract checks on both sides, and one-call misbehaviour.
const http = require('http');
const http2 = require('http2');
const https = require('https');
const zlib = require('zlib');
const { mediaType } = require('./contract');
const { refusal } = require('./rules');

const BIG_LIST = 10000;

function parseCookies(header) {
    const out = {};
    for (const part of String(header || '').split(';')) {
        const i = part.indexOf('=');
        if (i > 0) out[part.slice(0, i).trim()] = part.slice(i + 1).trim();
    }
    return out;
}

function clone(x) {
    return x === undefined ? undefined : JSON.parse(JSON.stringify(x));
}

// Every scalar turns into a value of another JSON type.
function wrongTypes(x) {
    if (Array.isArray(x)) return x.length ? x.map(wrongTypes) : {};
    if (x && typeof x === 'object') return Object.fromEntries(Object.entries(x).map(([k, v]) => [k, wrongTypes(v)]));
    if (typeof x === 'string') return 12345;
    if (typeof x === 'number') return String(x);
    if (typeof x === 'boolean') return x ? 'yes' : 0;
    return 'null';
}

// Named fields go wherever they occur; without names every scalar field
// goes and only the structure (objects, lists) is left.
function missingFields(x, fields) {
    if (Array.isArray(x)) return x.map((v) => missingFields(v, fields));
    if (!x || typeof x !== 'object') return x;
    const out = {};
    for (const [k, v] of Object.entries(x)) {
        if (fields ? fields.includes(k) : v === null || typeof v !== 'object') continue;
        out[k] = missingFields(v, fields);
    }
    return out;
}

// A copy of a template item for number n: in its texts "{n}" becomes n,
// "{n:06}" n with six digits, and a text that is only "{n:int}" the number n.
function fillItem(template, n) {
    if (Array.isArray(template)) return template.map((v) => fillItem(v, n));
    if (template && typeof template === 'object') return Object.fromEntries(Object.entries(template).map(([k, v]) => [k, fillItem(v, n)]));
    if (typeof template !== 'string') return template;
    if (template === '{n:int}') return n;
    return template.replace(/\{n(?::0(\d+))?\}/g, (_, width) => (width ? String(n).padStart(Number(width), '0') : String(n)));
}

function uniqueCopy(item, n) {
    const copy = clone(item);
    if (copy && typeof copy === 'object') {
        for (const key of ['id', 'gid', 'uri', 'key', 'ts', 'url']) {
            if (typeof copy[key] === 'string') copy[key] = `${copy[key]}-${n}`;
            else if (typeof copy[key] === 'number') copy[key] = copy[key] * 100000 + n;
        }
    }
    return copy;
}

// The answer's first list (the body itself, or its first list-valued field)
// grows to 10,000 items made from its own first item. A service whose ids
// have a form of their own makes the copies itself (spec.copyItem).
function bigList(body, copyItem = uniqueCopy) {
    const grow = (list) => {
        if (!list.length) return null;
        const out = [];
        for (let n = 0; n < BIG_LIST; n++) out.push(n < list.length ? list[n] : copyItem(list[0], n));
        return out;
    };
    if (Array.isArray(body)) return grow(body);
    if (body && typeof body === 'object') {
        for (const [k, v] of Object.entries(body)) {
            if (Array.isArray(v)) { const grown = grow(v); return grown ? { ...body, [k]: grown } : null; }
        }
        for (const [k, v] of Object.entries(body)) {
            if (v && typeof v === 'object') { const inner = bigList(v, copyItem); if (inner) return { ...body, [k]: inner }; }
        }
    }
    return null;
}

const STATUS_MODES = { unauthorized: 401, forbidden: 403, notFound: 404, rateLimited: 429, serverError: 500, unavailable: 503 };
// Hostile or broken answers: a redirect (to the trap on another host unless
// "to" is "same"), a huge answer ("bytes", 200 MiB; "chunked" hides its
// length), one that never ends, headers and then silence, bytes that are no
// UTF-8, a head whose header lines never end ("lineEveryMs" sends them one
// at a time), and a gzip bomb (1 MiB that inflates to 1 GiB). "gzip" sends
// the usual answer gzip-compressed. Good answers sent in their own time:
// "manyFields" is a head of "fields" fields ("lineEveryMs" apart) and an
// empty JSON list; "trickle" is a JSON list of "bytes" bytes in pieces of
// "pieceBytes", "pieceEveryMs" apart. "endlessJunk" sends bytes without end
// that are neither head nor body: after a chunked head, a chunk extension
// without end, or with "junk" "trailerLines" trailer lines without end, or
// "trailerLine" one trailer line without end; over HTTP/2, frames of an
// extension the client does not take (ALTSVC) without end.
// "closeUnanswered" reads the whole request and closes its connection
// without a byte of answer (over HTTP/2 the whole session; "reset" resets
// an HTTP/1.1 connection instead). "malformed"
// breaks HTTP/1.1's framing ("form"): "garbageStatus" sends bytes where the
// status line belongs, "badChunk" a chunk size that is no hexadecimal
// number, "blankLines" blank lines without end where the next chunk's size
// belongs, "endlessZeros" a chunk size of zeros without end.
const HOSTILE_MODES = ['redirect', 'huge', 'endless', 'stall', 'invalidUtf8', 'endlessHeader', 'gzipBomb', 'manyFields', 'trickle', 'endlessJunk', 'closeUnanswered', 'malformed'];
const MODES = ['html', 'empty', 'wrongTypes', 'missingFields', 'bigList', 'slow', 'cut', 'gzip', ...Object.keys(STATUS_MODES), ...HOSTILE_MODES];
const PIECE = Buffer.from(`{"id":"0","name":"${'x'.repeat(65500)}"},`);
const HEADER_LINES = Buffer.from(`X-Filler: ${'x'.repeat(1000)}\r\n`.repeat(64));

// zlib's CRC-32 of two pieces joined, from theirs and the second's length.
function crc32Combine(crc1, crc2, len2) {
    const times = (mat, vec) => {
        let sum = 0;
        for (let i = 0; vec; vec >>>= 1, i++) if (vec & 1) sum ^= mat[i];
        return sum >>> 0;
    };
    const square = (out, mat) => { for (let n = 0; n < 32; n++) out[n] = times(mat, mat[n]); };
    const even = new Array(32);
    const odd = new Array(32);
    odd[0] = 0xedb88320;
    for (let n = 1, row = 1; n < 32; n++, row <<= 1) odd[n] = row >>> 0;
    square(even, odd);
    square(odd, even);
    while (len2 > 0) {
        square(even, odd);
        if (len2 % 2) crc1 = times(even, crc1);
        len2 = Math.floor(len2 / 2);
        if (!len2) break;
        square(odd, even);
        if (len2 % 2) crc1 = times(odd, crc1);
        len2 = Math.floor(len2 / 2);
    }
    return (crc1 ^ crc2) >>> 0;
}

// One gzip member of 1 GiB of spaces, made without compressing 1 GiB: a
// mebibyte compressed up to a full flush stands alone, so 1024 copies of it
// are the whole, closed by an empty last block and the trailer.
let gzipBombBytes = null;
function gzipBomb() {
    if (gzipBombBytes) return gzipBombBytes;
    const piece = Buffer.alloc(1 << 20, ' ');
    const block = zlib.deflateRawSync(piece, { level: 9, finishFlush: zlib.constants.Z_FULL_FLUSH });
    const member = zlib.gzipSync(piece);
    const pieceCrc = member.readUInt32LE(member.length - 8);
    let crc = pieceCrc;
    for (let n = 1; n < 1024; n++) crc = crc32Combine(crc, pieceCrc, piece.length);
    const trailer = Buffer.alloc(8);
    trailer.writeUInt32LE(crc, 0);
    trailer.writeUInt32LE(0x40000000, 4);
    const head = Buffer.from([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 3]);
    gzipBombBytes = Buffer.concat([head, ...new Array(1024).fill(block), Buffer.from([3, 0]), trailer]);
    return gzipBombBytes;
}

class FakeService {
    // spec: { name, contract (Contract|null), initialState(), routes: [{method, path, handler}],
    //         rules: [rule] (lib/rules.js), authorize(ctx) → answer|null, errorAnswer(status, text) → answer, quirks }
    constructor(spec) {
        this.spec = spec;
        // Connections carrying a head without end, until the client goes, and
        // the bytes written to them all: a reset forgets neither.
        this.endlessHeads = new Set();
        this.endlessHeadBytes = 0;
        // Answers to the service's requests not yet over: neither written
        // whole nor ended by the client. A reset does not forget them.
        this.openAnswers = new Set();
        this.reset();
    }

    reset() {
        this.state = clone(this.spec.initialState());
        this.requests = [];
        this.violations = [];
        this.switches = [];
        // The time rate limits are counted in: real time unless a test sets it;
        // a set clock that runs goes on from there as real time passes.
        this.clockMs = null;
        this.clockRuns = false;
        this.clockSetAt = 0;
        this.windows = new Map();
        if (this.trap) this.trap.requests = [];
        // Answers "held" until the test releases them; a reset forgets them
        // unanswered, with the client that asked gone.
        this.held = [];
        this.released = false;
    }

    // What "held" answers wait for: the test's release, once per reset.
    release() {
        this.released = true;
        for (const go of this.held.splice(0)) go();
    }

    now() {
        if (this.clockMs === null) return Date.now();
        return this.clockRuns ? this.clockMs + (Date.now() - this.clockSetAt) : this.clockMs;
    }

    // The service's documented rate limits (spec.rateLimits(ctx) → [{ bucket,
    // limit, windowMs, global? }]): every request counts against each of its
    // buckets; past one, the service's 429 answer with the seconds to wait.
    // Otherwise the service description may add its rate-limit headers to the answer.
    checkRateLimits(ctx) {
        const limits = this.spec.rateLimits ? this.spec.rateLimits(ctx) || [] : [];
        if (!limits.length) return { limited: null, headers: {} };
        const now = this.now();
        const seen = limits.map((l) => {
            const list = (this.windows.get(l.bucket) || []).filter((t) => t > now - l.windowMs);
            this.windows.set(l.bucket, list);
            return { l, list };
        });
        const over = seen.find(({ l, list }) => list.length >= l.limit);
        if (over) {
            const waitMs = over.list[0] + over.l.windowMs - now;
            return { limited: this.spec.rateLimitedAnswer(ctx, Math.max(waitMs, 1) / 1000, over.l), headers: {} };
        }
        for (const { list } of seen) list.push(now);
        const route = seen.find(({ l }) => !l.global) || seen[0];
        const resetAfterMs = route.list[0] + route.l.windowMs - now;
        const headers = this.spec.rateHeaders ? this.spec.rateHeaders(route.l, route.l.limit - route.list.length, resetAfterMs / 1000, now) : {};
        return { limited: null, headers };
    }

    violation(where, req, text) {
        this.violations.push({ service: this.spec.name, where, method: req.method, path: req.rawPath, text });
    }

    listen(port = 0, host = '127.0.0.1') {
        this.server = http.createServer((req, res) => this.onRequest(req, res));
        this.sockets = new Set();
        this.server.on('connection', (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); });
        return new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(port, host, () => {
                const bound = this.server.address().port;
                if (this.spec.onListen) this.spec.onListen(`http://${host}:${bound}`);
                resolve(bound);
            });
        });
    }

    // The same fake over TLS on a port of its own: tls is { key, cert } (PEM).
    listenTls(tls, port = 0, host = '127.0.0.1') {
        this.tlsServer = https.createServer(tls, (req, res) => this.onRequest(req, res));
        this.tlsServer.on('secureConnection', (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); });
        // A client that gives up on the handshake is no fault of the fake's.
        this.tlsServer.on('tlsClientError', () => {});
        return new Promise((resolve, reject) => {
            this.tlsServer.once('error', reject);
            this.tlsServer.listen(port, host, () => resolve(this.tlsServer.address().port));
        });
    }

    // The same fake over TLS that offers HTTP/2 first, as the real services
    // do, and HTTP/1.1 to a client that asks for it, on a port of its own.
    listenH2(tls, port = 0, host = '127.0.0.1') {
        // A head as large as a hostile answer makes (the HPACK block of an
        // endless head) may go out; the client is the one to refuse it.
        this.h2Server = http2.createSecureServer({ ...tls, allowHTTP1: true, maxSendHeaderBlockLength: 16 << 20 },
            (req, res) => this.onRequest(req, res));
        this.h2Sessions = new Set();
        this.h2Server.on('session', (s) => { this.h2Sessions.add(s); s.on('close', () => this.h2Sessions.delete(s)); });
        this.h2Server.on('secureConnection', (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); });
        this.h2Server.on('tlsClientError', () => {});
        // A client that resets a stream or goes mid-answer is no fault of the fake's.
        this.h2Server.on('sessionError', () => {});
        return new Promise((resolve, reject) => {
            this.h2Server.once('error', reject);
            this.h2Server.listen(port, host, () => resolve(this.h2Server.address().port));
        });
    }

    close() {
        for (const s of this.h2Sessions || []) s.destroy();
        for (const s of this.sockets || []) s.destroy();
        const closing = (server) => new Promise((resolve) => (server ? server.close(() => resolve()) : resolve()));
        return Promise.all([closing(this.server), closing(this.tlsServer), closing(this.h2Server)]);
    }

    onRequest(req, res) {
        const chunks = [];
        req.on('data', (c) => chunks.push(c));
        req.on('end', () => {
            const body = Buffer.concat(chunks).toString('utf8');
            const url = new URL(req.url, 'http://fake.invalid');
            const rawPath = req.url.split('?')[0];
            if (rawPath.startsWith('/__fake/')) return this.control(req.method, rawPath, body, res);
            this.openAnswers.add(res);
            res.on('close', () => this.openAnswers.delete(res));
            Promise.resolve(this.serve(req, res, { rawPath, url, body })).catch((e) => {
                this.violations.push({ service: this.spec.name, where: 'fake', method: req.method, path: rawPath, text: `the fake failed: ${e.stack}` });
                if (!res.headersSent) res.writeHead(500, { 'content-type': 'text/plain' });
                res.end('fake failed');
            });
        });
    }

    control(method, rawPath, body, res) {
        const send = (status, value) => {
            res.writeHead(status, { 'content-type': 'application/json' });
            res.end(JSON.stringify(value));
        };
        let input = {};
        try { if (body) input = JSON.parse(body); } catch (e) { return send(400, { error: `control body is no JSON: ${e.message}` }); }
        const what = rawPath.slice('/__fake/'.length);
        if (what === 'requests' && method === 'GET') return send(200, this.requests);
        if (what === 'violations' && method === 'GET') return send(200, this.violations);
        if (what === 'state' && method === 'GET') return send(200, this.state);
        if (what === 'trap' && method === 'GET') return send(200, this.trap ? this.trap.requests : []);
        if (what === 'endless-heads' && method === 'GET') return send(200, { open: this.endlessHeads.size, written: this.endlessHeadBytes });
        if (what === 'open-answers' && method === 'GET')
            return send(200, { open: this.openAnswers.size, ofRequests: this.requests.filter((r) => this.openAnswers.has(r.answer)).length });
        if (what === 'state' && method === 'PUT') { this.state = input; return send(200, this.state); }
        if (what === 'state' && method === 'PATCH') { Object.assign(this.state, input); return send(200, this.state); }
        if (what === 'reset' && method === 'POST') { this.reset(); return send(200, {}); }
        if (what === 'release' && method === 'POST') { const waiting = this.held.length; this.release(); return send(200, { released: waiting }); }
        if (what === 'held' && method === 'GET') return send(200, { waiting: this.held.length, released: this.released });
        // A list of the state made here from one item, so a test can set
        // 10,000 items without building them: {path: "tasks" or a list of
        // keys, item, count, from (0), append (false)}.
        if (what === 'fill' && method === 'POST') {
            const path = Array.isArray(input.path) ? input.path : [input.path];
            if (!path.length || path.some((k) => typeof k !== 'string') || !input.item || !Number.isInteger(input.count) || input.count < 0 || input.count > 100000)
                return send(400, { error: 'fill needs "path", "item" and a "count" from 0 to 100000' });
            let holder = this.state;
            for (const k of path.slice(0, -1)) {
                if (!holder[k] || typeof holder[k] !== 'object') holder[k] = {};
                holder = holder[k];
            }
            const last = path[path.length - 1];
            const from = Number.isInteger(input.from) ? input.from : 0;
            const made = Array.from({ length: input.count }, (_, i) => fillItem(input.item, from + i));
            holder[last] = input.append && Array.isArray(holder[last]) ? holder[last].concat(made) : made;
            return send(200, { count: holder[last].length });
        }
        if (what === 'clock' && method === 'PUT') {
            this.clockMs = typeof input.nowMs === 'number' ? input.nowMs : null;
            this.clockRuns = input.running === true;
            this.clockSetAt = Date.now();
            return send(200, { nowMs: this.now() });
        }
        if (what === 'misbehave' && method === 'POST') {
            if (!MODES.includes(input.mode)) return send(400, { error: `unknown mode "${input.mode}"; one of ${MODES.join(', ')}` });
            const sw = { times: 1, ...input };
            if (sw.mode === 'slow' && sw.delayMs === undefined) sw.delayMs = 30000;
            if (sw.mode === 'rateLimited' && sw.retryAfter === undefined) sw.retryAfter = 2;
            if (sw.mode === 'redirect' && !this.trap && sw.to !== 'same') return send(400, { error: 'no trap listens for a redirect to another host' });
            this.switches.push(sw);
            return send(200, sw);
        }
        return send(404, { error: `no control ${method} ${rawPath}` });
    }

    // A switch with "query" takes only requests whose query holds each of its values.
    takeSwitch(method, rawPath, query) {
        const matchesQuery = (s) => !s.query || Object.entries(s.query).every(([k, v]) => query && query.get(k) === String(v));
        const i = this.switches.findIndex((s) => (!s.method || s.method === method) && (!s.path || rawPath.startsWith(s.path)) && matchesQuery(s));
        if (i < 0) return null;
        const sw = this.switches[i];
        if (--sw.times <= 0) this.switches.splice(i, 1);
        return sw;
    }

    async serve(req, res, { rawPath, url, body }) {
        const headers = req.headers;
        const form = mediaType(headers['content-type']) === 'application/x-www-form-urlencoded' ? Object.fromEntries(new URLSearchParams(body)) : null;
        let json;
        if (mediaType(headers['content-type']) === 'application/json' && body) { try { json = JSON.parse(body); } catch (e) { json = undefined; } }
        const ctx = { method: req.method, rawPath, rawQuery: req.url.includes('?') ? req.url.slice(req.url.indexOf('?')) : '', query: url.searchParams, headers, cookies: parseCookies(headers.cookie), body, form, json, state: this.state, fake: this };
        // A request that breaks one of the service's rules is refused before
        // anything else, and leaves any misbehaviour switch for the next.
        const refused = refusal(this.spec.rules, ctx);
        const sw = refused ? null : this.takeSwitch(req.method, rawPath, url.searchParams);
        const record = { method: req.method, path: rawPath, query: Object.fromEntries(url.searchParams), headers, body: json !== undefined ? json : form || body };
        if (sw) record.misbehaved = sw.mode;
        if (refused) record.refused = refused.rule.name;
        // Not sent with the record: only whether it is still open is told.
        Object.defineProperty(record, 'answer', { value: res, enumerable: false });
        this.requests.push(record);

        let op = null;
        if (this.spec.contract) {
            const checked = this.spec.contract.checkRequest(ctx);
            op = checked.op;
            for (const text of checked.violations) this.violation('request', ctx, text);
        }
        for (const text of this.spec.checkRequest ? this.spec.checkRequest(ctx) : []) this.violation('request', ctx, text);
        ctx.op = op;
        if (refused) {
            this.violation('request', ctx, `request: ${refused.text}; refused as the service refuses it (${refused.rule.doc})`);
            return this.write(res, ctx, refused.rule.answer(ctx, refused.text), null, false);
        }
        // "afterMs" holds any switched answer back after the request is
        // recorded, so a test can look at the client before the answer comes.
        if (sw && sw.afterMs) await new Promise((r) => setTimeout(r, sw.afterMs));
        // "held" holds it back until the test releases it (POST /__fake/release).
        if (sw && sw.held && !this.released) await new Promise((r) => this.held.push(r));

        if (sw && sw.mode === 'html') {
            res.writeHead(sw.status || 502, { 'content-type': 'text/html; charset=utf-8' });
            return res.end('<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1><p>The server is having a moment.</p></body></html>');
        }
        if (sw && HOSTILE_MODES.includes(sw.mode)) return this.hostile(req, res, sw, record);
        if (sw && sw.mode === 'empty') {
            res.writeHead(sw.status || 200, { 'content-type': 'application/json', 'content-length': 0 });
            return res.end();
        }
        if (sw && STATUS_MODES[sw.mode]) {
            const status = STATUS_MODES[sw.mode];
            const answer = this.spec.errorAnswer(status, sw.message || http.STATUS_CODES[status], ctx);
            const extra = sw.retryAfter !== undefined && sw.retryAfter !== null && (status === 429 || status === 503) ? { 'retry-after': String(sw.retryAfter) } : {};
            return this.write(res, ctx, { ...answer, headers: { ...(answer.headers || {}), ...extra } }, null, false);
        }

        if (this.spec.passthrough) {
            if (sw && sw.mode === 'slow') await new Promise((r) => setTimeout(r, sw.delayMs));
            return this.spec.passthrough(req, res, ctx, sw);
        }
        const route = this.spec.routes.find((r) => r.method === req.method && (r.path instanceof RegExp ? r.path.test(rawPath) : r.path === rawPath));
        if (route && route.path instanceof RegExp) ctx.params = rawPath.match(route.path).slice(1);
        const rate = route ? this.checkRateLimits(ctx) : { limited: null, headers: {} };
        if (rate.limited) {
            record.rateLimited = true;
            return this.write(res, ctx, rate.limited, null, false);
        }
        let answer;
        if (!route) answer = this.spec.errorAnswer(404, `no such resource ${req.method} ${rawPath}`, ctx);
        else {
            if (route.path instanceof RegExp) {
                ctx.params = rawPath.match(route.path).slice(1).map((segment) => {
                    try { return decodeURIComponent(segment); } catch (e) {
                        this.violation('request', ctx, `request: path segment ${JSON.stringify(segment)} is not valid percent-encoding`);
                        return segment;
                    }
                });
            }
            answer = (this.spec.authorize && this.spec.authorize(ctx, route)) || (await route.handler(ctx));
            if (Object.keys(rate.headers).length) answer = { ...answer, headers: { ...rate.headers, ...(answer.headers || {}) } };
        }
        if (sw && sw.mode === 'slow') await new Promise((r) => setTimeout(r, sw.delayMs));
        return this.write(res, ctx, answer, sw, !sw || sw.mode === 'slow' || sw.mode === 'bigList');
    }

    hostile(req, res, sw, record) {
        if (sw.mode === 'redirect') {
            // The other host over the scheme the request came by: only the host differs.
            const trapUrl = req.socket.encrypted && this.trap.tlsUrl ? this.trap.tlsUrl : this.trap.url;
            const to = sw.to === 'same' ? req.url : `${trapUrl}${req.url}`;
            res.writeHead(sw.status || 302, { location: to, 'content-type': 'text/plain', 'content-length': 0 });
            return res.end();
        }
        if (sw.mode === 'invalidUtf8') {
            const bytes = Buffer.concat([Buffer.from('[{"id":"1","name":"'), Buffer.from([0xff, 0xfe, 0xc3, 0x28]), Buffer.from('"}]')]);
            res.writeHead(sw.status || 200, { 'content-type': 'application/json; charset=utf-8', 'content-length': bytes.length });
            return res.end(bytes);
        }
        if (sw.mode === 'gzipBomb') {
            const bomb = gzipBomb();
            record.sentBytes = bomb.length;
            res.writeHead(200, { 'content-type': 'application/json; charset=utf-8', 'content-encoding': 'gzip', 'content-length': bomb.length });
            return res.end(bomb);
        }
        const overH2 = req.httpVersionMajor === 2;
        if (sw.mode === 'closeUnanswered') {
            if (overH2) return res.stream.session.destroy();
            // "reset" ends the connection with a reset, not a close.
            return sw.reset ? req.socket.resetAndDestroy() : req.socket.destroy();
        }
        if (sw.mode === 'malformed') {
            const socket = req.socket;
            if (overH2) return res.stream.session.destroy();
            record.sentBytes = 0;
            let closed = false;
            socket.on('close', () => { closed = true; });
            const put = (bytes) => { record.sentBytes += bytes.length; return socket.write(bytes); };
            const chunked = 'HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nTransfer-Encoding: chunked\r\n\r\n';
            const form = sw.form || 'badChunk';
            if (form === 'garbageStatus') {
                put(Buffer.from('\x16\x03\x01garbage where a status line belongs\r\n\r\n'));
                return socket.end();
            }
            if (form === 'badChunk') {
                put(Buffer.from(chunked + '2\r\n[]\r\nzz\r\n'));
                return socket.end();
            }
            const more = Buffer.from((form === 'blankLines' ? '\r\n' : '0').repeat(32 * 1024));
            if (form !== 'blankLines' && form !== 'endlessZeros') return res.destroy();
            put(Buffer.from(chunked + '2\r\n[]\r\n'));
            const pump = () => {
                while (!closed) if (!put(more)) return socket.once('drain', pump);
            };
            return pump();
        }
        if (sw.mode === 'endlessHeader' && overH2) {
            // HTTP/2 sends a head whole (HEADERS and CONTINUATION frames
            // encoded at once): 4 MiB of fields stands for one without end.
            const stream = res.stream;
            const head = { 'content-type': 'application/json; charset=utf-8' };
            for (let n = 0; n < 4096; n++) head[`x-filler-${n}`] = 'x'.repeat(1000);
            const bytes = 4096 * 1000;
            record.sentBytes = bytes;
            this.endlessHeadBytes += bytes;
            this.endlessHeads.add(stream);
            stream.on('close', () => this.endlessHeads.delete(stream));
            stream.on('error', () => {});
            return res.writeHead(200, head);
        }
        if (sw.mode === 'endlessHeader') {
            // A status line, then header lines without end, written straight
            // to the socket as the client reads, until it goes.
            const socket = req.socket;
            record.sentBytes = 0;
            let closed = false;
            this.endlessHeads.add(socket);
            socket.on('close', () => { closed = true; this.endlessHeads.delete(socket); });
            const put = (bytes) => {
                record.sentBytes += bytes.length;
                this.endlessHeadBytes += bytes.length;
                return socket.write(bytes);
            };
            put(Buffer.from('HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n'));
            if (sw.lineEveryMs) {
                const line = HEADER_LINES.subarray(0, HEADER_LINES.length / 64);
                const timer = setInterval(() => (closed ? clearInterval(timer) : put(line)), sw.lineEveryMs);
                return undefined;
            }
            const pump = () => {
                while (!closed) if (!put(HEADER_LINES)) return socket.once('drain', pump);
            };
            return pump();
        }
        // A field's value: "value n", padded with dots to "fieldBytes" when given.
        const fieldValue = (n) => `value ${n}`.padEnd(sw.fieldBytes || 0, '.');
        if (sw.mode === 'manyFields' && overH2) {
            // HTTP/2 sends a head whole: it comes after the time its lines
            // would take. No length, as a server streaming its answers sends:
            // the stream's end tells where the body ends.
            const head = { 'content-type': 'application/json; charset=utf-8' };
            for (let n = 0; n < (sw.fields || 150); n++) head[`x-field-${n}`] = fieldValue(n);
            res.stream.on('error', () => {});
            const answer = () => {
                if (res.stream.destroyed) return;
                res.stream.respond({ ':status': 200, ...head });
                res.stream.end('[]');
            };
            return sw.lineEveryMs ? setTimeout(answer, sw.lineEveryMs * (sw.fields || 150)) : answer();
        }
        if (sw.mode === 'manyFields') {
            const socket = req.socket;
            const lines = ['HTTP/1.1 200 OK\r\n', 'Content-Type: application/json; charset=utf-8\r\n'];
            for (let n = 0; n < (sw.fields || 150); n++) lines.push(`X-Field-${n}: ${fieldValue(n)}\r\n`);
            // Written past Node's own answer, so the connection ends with it.
            lines.push('Connection: close\r\nContent-Length: 2\r\n\r\n[]');
            if (!sw.lineEveryMs) return socket.end(lines.join(''));
            let at = 0;
            const next = () => {
                if (socket.destroyed) return;
                if (at === lines.length - 1) return socket.end(lines[at]);
                socket.write(lines[at++]);
                setTimeout(next, sw.lineEveryMs);
            };
            return next();
        }
        if (sw.mode === 'endlessJunk' && overH2) {
            // Frames the client ignores, as fast as it reads them, until it goes.
            const stream = res.stream;
            const session = stream.session;
            const frame = `h2=":1"; ma=${'9'.repeat(16000)}`;
            record.sentBytes = 0;
            stream.on('error', () => {});
            res.writeHead(200, { 'content-type': 'application/json; charset=utf-8' });
            const pump = () => {
                if (stream.destroyed || !session || session.destroyed) return;
                for (let i = 0; i < 16 && session.state.outboundQueueSize < 64; i++) {
                    session.altsvc(frame, stream.id);
                    record.sentBytes += frame.length + 9;
                }
                // A client that reads no more is looked at now and then, not spun on.
                if (session.state.outboundQueueSize < 64) setImmediate(pump);
                else setTimeout(pump, 5);
            };
            return pump();
        }
        if (sw.mode === 'endlessJunk') {
            const socket = req.socket;
            record.sentBytes = 0;
            let closed = false;
            socket.on('close', () => { closed = true; });
            const put = (bytes) => { record.sentBytes += bytes.length; return socket.write(bytes); };
            const kind = sw.junk || 'chunkExtension';
            const first = { chunkExtension: '1;e=', trailerLines: '0\r\n', trailerLine: '0\r\nX-Trailer: ' }[kind];
            if (first === undefined) return res.destroy();
            const more = Buffer.from(kind === 'trailerLines' ? `X-Trailer: ${'t'.repeat(1000)}\r\n`.repeat(64) : 'e'.repeat(64 * 1024));
            put(Buffer.from('HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nTransfer-Encoding: chunked\r\n\r\n' + first));
            const pump = () => {
                while (!closed) if (!put(more)) return socket.once('drain', pump);
            };
            return pump();
        }
        if (sw.mode === 'trickle') {
            const total = Math.max(2, sw.bytes || 1024);
            const body = Buffer.alloc(total, ' ');
            body[0] = 0x5b; // [
            body[total - 1] = 0x5d; // ]
            const pieceBytes = Math.max(1, sw.pieceBytes || 1);
            record.sentBytes = 0;
            res.writeHead(200, { 'content-type': 'application/json; charset=utf-8', 'content-length': total });
            let at = 0;
            const next = () => {
                if (res.destroyed || at >= total) return res.destroyed ? undefined : res.end();
                const piece = body.subarray(at, at + pieceBytes);
                at += piece.length;
                record.sentBytes += piece.length;
                res.write(piece);
                setTimeout(next, sw.pieceEveryMs || 0);
            };
            return next();
        }
        if (sw.mode === 'stall') {
            // The headers and a first piece, then nothing until the client gives up.
            res.writeHead(200, { 'content-type': 'application/json; charset=utf-8', 'content-length': 1000 });
            return res.write('[{"id":');
        }
        // huge or endless: written as the client reads, so nothing piles up here;
        // record.sentBytes tells how far it got.
        const endless = sw.mode === 'endless';
        const pieces = endless ? Infinity : Math.max(1, Math.ceil(((sw.bytes || 200 * 1024 * 1024) - 4) / PIECE.length));
        const headers = { 'content-type': 'application/json; charset=utf-8' };
        if (!endless && !sw.chunked) headers['content-length'] = 1 + pieces * PIECE.length + 3;
        record.sentBytes = 0;
        let closed = false;
        let written = 0;
        res.on('close', () => { closed = true; });
        res.writeHead(200, headers);
        const put = (bytes) => { record.sentBytes += bytes.length; return res.write(bytes); };
        put(Buffer.from('['));
        // Over HTTP/2 a stream the client reset may still say 'drain' before 'close'.
        const gone = () => closed || (res.stream ? res.stream.destroyed : res.destroyed);
        const pump = () => {
            while (!gone() && written < pieces) {
                written++;
                if (!put(PIECE)) return res.once('drain', pump);
            }
            if (!gone()) { put(Buffer.from('{}]')); res.end(); }
        };
        pump();
    }

    // answer: { status, json | text | events (list of {event?, data}) | graphql, headers, done? }
    write(res, ctx, answer, sw, check) {
        const status = answer.status || 200;
        const headers = { ...(answer.headers || {}) };
        let json = answer.json;
        if (sw && json !== undefined) {
            if (sw.mode === 'wrongTypes') json = wrongTypes(json);
            if (sw.mode === 'missingFields') json = missingFields(json, sw.fields);
            if (sw.mode === 'bigList') {
                const grown = bigList(json, this.spec.copyItem);
                if (grown) json = grown;
                else this.violation('fake', ctx, 'bigList: the answer has no list with an item to copy; set up one item first');
            }
        }
        if (answer.events && sw && (sw.mode === 'wrongTypes' || sw.mode === 'missingFields')) {
            const change = (d) => (typeof d !== 'object' ? d : sw.mode === 'wrongTypes' ? wrongTypes(d) : missingFields(d, sw.fields));
            answer = { ...answer, events: answer.events.map((e) => ({ ...e, data: change(e.data) })) };
        }
        if (answer.events) {
            headers['content-type'] = headers['content-type'] || 'text/event-stream';
            const data = answer.events.map((e) => e.data);
            if (check && this.spec.contract && ctx.op) for (const text of this.spec.contract.checkResponse(ctx.op, status, headers['content-type'], undefined, data.filter((d) => typeof d === 'object'))) this.violation('answer', ctx, text);
            if (check && this.spec.checkEvents) for (const text of this.spec.checkEvents(ctx, data)) this.violation('answer', ctx, text);
            const text = answer.events.map((e) => `${e.event ? `event: ${e.event}\n` : ''}data: ${typeof e.data === 'string' ? e.data : JSON.stringify(e.data)}\n\n`).join('');
            return this.send(res, status, headers, text, sw, answer.pieceBytes);
        }
        let text = answer.text;
        if (json !== undefined) {
            headers['content-type'] = headers['content-type'] || 'application/json; charset=utf-8';
            text = JSON.stringify(json);
            if (check && this.spec.contract && ctx.op) for (const t of this.spec.contract.checkResponse(ctx.op, status, headers['content-type'], json)) this.violation('answer', ctx, t);
            if (check && this.spec.checkAnswer) for (const t of this.spec.checkAnswer(ctx, status, json)) this.violation('answer', ctx, t);
        } else if (check && this.spec.contract && ctx.op && status !== 204) {
            for (const t of this.spec.contract.checkResponse(ctx.op, status, headers['content-type'], text ? text : undefined)) this.violation('answer', ctx, t);
        }
        return this.send(res, status, headers, text || '', sw);
    }

    // pieceBytes: the body goes out in writes of that many bytes, a few
    // milliseconds apart, so a client sees events and characters cut apart.
    send(res, status, headers, text, sw, pieceBytes) {
        let bytes = Buffer.from(text, 'utf8');
        if (sw && sw.mode === 'gzip') {
            bytes = zlib.gzipSync(bytes);
            headers['content-encoding'] = 'gzip';
        }
        headers['content-length'] = bytes.length;
        res.writeHead(status, headers);
        if (pieceBytes > 0 && !(sw && sw.mode === 'cut')) {
            const next = (at) => {
                if (at >= bytes.length) return res.end();
                res.write(bytes.subarray(at, at + pieceBytes), () => setTimeout(() => next(at + pieceBytes), 5));
            };
            return next(0);
        }
        if (sw && sw.mode === 'cut') {
            // Half the promised bytes, then the connection drops.
            res.write(bytes.subarray(0, Math.floor(bytes.length / 2)), () => res.socket && res.socket.destroy());
            return;
        }
        res.end(bytes);
    }
}

module.exports = { FakeService, MODES, BIG_LIST };
