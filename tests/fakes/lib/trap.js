'use strict';
// Another host for redirect tests: listens on 127.0.0.2 and records whatever
// reaches it (method, path, headers, body), answering 200 with a small JSON
// body, so a client that followed a redirect there would carry on.
const http = require('http');
const https = require('https');

class Trap {
    constructor() { this.requests = []; }

    record(req, res) {
        const chunks = [];
        req.on('data', (c) => chunks.push(c));
        req.on('end', () => {
            this.requests.push({ method: req.method, path: req.url, headers: req.headers, body: Buffer.concat(chunks).toString('utf8') });
            res.writeHead(200, { 'content-type': 'application/json' });
            res.end('[]');
        });
    }

    // tls ({ key, cert }, PEM): the trap also listens over TLS, at tlsUrl.
    async listen(host = '127.0.0.2', tls = null) {
        this.sockets = new Set();
        const track = (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); };
        const start = (server) => new Promise((resolve, reject) => {
            server.once('error', reject);
            server.listen(0, host, () => resolve(server.address().port));
        });
        this.server = http.createServer((req, res) => this.record(req, res));
        this.server.on('connection', track);
        this.url = `http://${host}:${await start(this.server)}`;
        if (tls) {
            this.tlsServer = https.createServer(tls, (req, res) => this.record(req, res));
            this.tlsServer.on('secureConnection', track);
            this.tlsServer.on('tlsClientError', () => {});
            this.tlsUrl = `https://${host}:${await start(this.tlsServer)}`;
        }
        return this.url;
    }

    close() {
        for (const s of this.sockets || []) s.destroy();
        const closing = (server) => new Promise((resolve) => (server ? server.close(() => resolve()) : resolve()));
        return Promise.all([closing(this.server), closing(this.tlsServer)]);
    }
}

module.exports = { Trap };
