'use strict';
// Starts the named fakes in this one process, each on its own free port on
// 127.0.0.1, and prints one JSON line per fake once it listens:
//   {"service":"asana","port":40123,"startupMs":12.3}
// then {"ready":true}. Optional "name=state.json" sets a fake's first state.
// With QUORENT_FAKES_TLS_CERT and QUORENT_FAKES_TLS_KEY (PEM files) each fake
// also listens over TLS on a port of its own, given as "tlsPort", and over TLS
// offering HTTP/2 (HTTP/1.1 to a client that asks for it) on another, "h2Port".
// Ends when stdin closes (the test process went away) or on SIGTERM.
const fs = require('fs');
const path = require('path');
const { FakeService } = require('./lib/server');
const { Trap } = require('./lib/trap');

const launched = Number(process.env.QUORENT_FAKES_LAUNCHED_MS) || null;

async function main() {
    const args = process.argv.slice(2);
    if (!args.length) {
        console.error(`usage: node run.js <service>[=state.json] ...; services: ${fs.readdirSync(path.join(__dirname, 'services')).map((f) => f.replace(/\.js$/, '')).join(' ')}`);
        process.exit(2);
    }
    // Another host that redirects may point at; every fake shares it.
    const certFile = process.env.QUORENT_FAKES_TLS_CERT;
    const keyFile = process.env.QUORENT_FAKES_TLS_KEY;
    const tls = certFile && keyFile ? { cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile) } : null;
    const trap = new Trap();
    await trap.listen('127.0.0.2', tls);
    const running = [trap];
    for (const arg of args) {
        const [name, stateFile] = arg.split('=');
        const begun = performance.now();
        const make = require(path.join(__dirname, 'services', `${name}.js`));
        const made = await make();
        const fake = made.listen ? made : new FakeService(made);
        fake.trap = trap;
        if (stateFile) fake.state = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
        const port = await fake.listen();
        const tlsPort = tls && fake.listenTls ? await fake.listenTls(tls) : undefined;
        const h2Port = tls && fake.listenH2 ? await fake.listenH2(tls) : undefined;
        running.push(fake);
        const startupMs = performance.now() - begun;
        process.stdout.write(JSON.stringify({ service: name, port, tlsPort, h2Port, startupMs: Math.round(startupMs * 10) / 10 }) + '\n');
    }
    process.stdout.write(JSON.stringify({ ready: true, processMs: launched ? Date.now() - launched : Math.round(performance.now()) }) + '\n');
    const stop = async () => { await Promise.all(running.map((f) => f.close())); process.exit(0); };
    process.on('SIGTERM', stop);
    process.on('SIGINT', stop);
    process.stdin.on('end', stop);
    process.stdin.resume();
}

main().catch((e) => { console.error(e.stack || String(e)); process.exit(1); });
