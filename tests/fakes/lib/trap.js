'use strict';
// Another host for redirect tests: listens on 127.0.0.2 and records whatever
// reaches it (method, path, headers, body), answering 200 with a small JSON
// body, so a client that followed a redirect there would carry on.
const http = require('http');

class Trap {
    constructor() { this.requests = []; }

    listen(host = '127.0.0.2') {
        this.server = http.createServer((req, res) => {
            const chunks = [];
            req.on('data', (c) => chunks.push(c));
            req.on('end', () => {
                this.requests.push({ method: req.method, path: req.url, headers: req.headers, body: Buffer.concat(chunks).toString('utf8') });
                res.writeHead(200, { 'content-type': 'application/json' });
                res.end('[]');
            });
        });
        this.sockets = new Set();
        this.server.on('connection', (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); });
        return new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(0, host, () => {
                this.url = `http://${host}:${this.server.address().port}`;
                resolve(this.url);
            });
        });
    }

    close() {
        for (const s of this.sockets || []) s.destroy();
        return new Promise((resolve) => (this.server ? this.server.close(() => resolve()) : resolve()));
    }
}

module.exports = { Trap };
