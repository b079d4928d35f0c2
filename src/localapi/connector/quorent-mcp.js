#!/usr/bin/env node
// Quorent's MCP connector: lets an AI client read and change the tasks of the
// running Quorent app. The client starts it as `node quorent-mcp.js`; it
// speaks MCP over stdio (JSON-RPC 2.0, one message per line) and calls the
// app's local task API on 127.0.0.1. The port and the bearer token are read
// from the files "mcp-port" and "mcp-token" beside this script on every call,
// so a restarted app or a new port is picked up without restarting the client.
// The files may outlive the app (a killed app leaves them) and another process
// may hold the port since: before the token goes out, the listener must prove
// on the same connection that it knows the token (GET /challenge with a random
// nonce, answered with an HMAC-SHA256 keyed by the token), else nothing is sent.
// Node.js 18 or later; no dependencies.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const net = require('net');
const path = require('path');
const readline = require('readline');

const SERVER_INFO = { name: 'quorent', version: '1.0.0' };
const PROTOCOL_VERSIONS = ['2025-11-25', '2025-06-18', '2025-03-26', '2024-11-05'];
const REQUEST_TIMEOUT_MS = 15000;

const NOT_RUNNING = 'Quorent is not running, or its local task API is switched off. Open Quorent and switch ' +
  'the local task API on under Settings → AI Connectors, then try again.';
const TOKEN_REFUSED = 'Quorent refused the access token. Switch the local task API off and on again under ' +
  'Settings → AI Connectors in Quorent, then try again.';
// The listener is another program, or Quorent with a token other than the file's: no way to tell them apart
// without sending the token.
const NOT_QUORENT = (port) =>
  'The program on port ' + port + ' could not prove it is Quorent with the token in mcp-token, so the token ' +
  'was not sent to it. If Quorent is running, switch the local task API off and on again under Settings → AI ' +
  'Connectors, then try again.';
// The listener answered 503: the app's API with all its connections taken, or one that is not ready yet. Whoever
// it is, the token was not sent.
const BUSY = (port) =>
  'The local task API on port ' + port + ' is busy right now, so the request was not sent. Try again in a moment.';
// An answer larger than this is not the API's.
const MAX_ANSWER_BYTES = 256 * 1024 * 1024;
const MAX_CHALLENGE_ANSWER_BYTES = 64 * 1024;

const dateTime = {
  type: 'string',
  description: 'ISO 8601 date-time with a time zone, e.g. 2025-03-01T14:30:00Z or 2025-03-01T15:30:00+01:00',
};
const taskId = { type: 'string', description: 'The task id (a UUID) as list_tasks shows it' };

const TOOLS = [
  {
    name: 'list_tasks',
    description: 'List the tasks in Quorent, in the order the app keeps them. With a date, only the tasks ' +
      'that start on that calendar day (in the user\'s time zone).',
    inputSchema: {
      type: 'object',
      properties: { date: { type: 'string', description: 'A day as YYYY-MM-DD' } },
      additionalProperties: false,
    },
    call: (a) => api('GET', '/tasks' + (a.date ? '?date=' + encodeURIComponent(a.date) : '')),
  },
  {
    name: 'create_task',
    description: 'Create a task. Without a start it starts now; without an end it lasts 30 minutes.',
    inputSchema: {
      type: 'object',
      properties: {
        title: { type: 'string', description: 'The task title' },
        emoji: { type: 'string', description: 'One emoji shown with the task' },
        startTime: dateTime,
        endTime: dateTime,
        notes: { type: 'string', description: 'Free-form notes' },
      },
      required: ['title'],
      additionalProperties: false,
    },
    call: (a) => api('POST', '/tasks', pick(a, ['title', 'emoji', 'startTime', 'endTime', 'notes'])),
  },
  {
    name: 'update_task',
    description: 'Change a task\'s title, emoji, start, end or notes. Fields left out stay as they are; ' +
      'empty notes clear them.',
    inputSchema: {
      type: 'object',
      properties: {
        id: taskId,
        title: { type: 'string' },
        emoji: { type: 'string' },
        startTime: dateTime,
        endTime: dateTime,
        notes: { type: 'string' },
      },
      required: ['id'],
      additionalProperties: false,
    },
    call: (a) => api('PATCH', taskPath(a.id), pick(a, ['title', 'emoji', 'startTime', 'endTime', 'notes'])),
  },
  {
    name: 'delete_task',
    description: 'Delete a task.',
    inputSchema: { type: 'object', properties: { id: taskId }, required: ['id'], additionalProperties: false },
    call: (a) => api('DELETE', taskPath(a.id)),
  },
  {
    name: 'complete_task',
    description: 'Mark a task as completed.',
    inputSchema: { type: 'object', properties: { id: taskId }, required: ['id'], additionalProperties: false },
    call: (a) => api('POST', taskPath(a.id) + '/complete'),
  },
  {
    name: 'move_task',
    description: 'Move a task to a new start, keeping its length.',
    inputSchema: {
      type: 'object',
      properties: { id: taskId, startTime: dateTime },
      required: ['id', 'startTime'],
      additionalProperties: false,
    },
    call: (a) => api('POST', taskPath(a.id) + '/move', pick(a, ['startTime'])),
  },
];

class ToolError extends Error {}

function pick(args, keys) {
  const out = {};
  for (const k of keys) if (args[k] !== undefined) out[k] = args[k];
  return out;
}

function taskPath(id) {
  if (typeof id !== 'string' || id === '') throw new ToolError('A task id is required.');
  return '/tasks/' + encodeURIComponent(id);
}

function discovery() {
  try {
    const port = Number(fs.readFileSync(path.join(__dirname, 'mcp-port'), 'utf8').trim());
    const token = fs.readFileSync(path.join(__dirname, 'mcp-token'), 'utf8').trim();
    if (!Number.isInteger(port) || port < 1 || port > 65535 || !token) throw new Error('unreadable');
    return { port, token };
  } catch (e) {
    throw new ToolError(NOT_RUNNING);
  }
}

// One HTTP/1.1 connection to the listener on `port`, both requests of a call
// on it, so the token goes only to the process that passed the challenge.
class Connection {
  constructor(port) {
    this.port = port;
    this.buffer = Buffer.alloc(0);
    this.closed = false;
    this.waiter = null;
    this.socket = net.connect({ host: '127.0.0.1', port });
    this.socket.on('data', (chunk) => {
      this.buffer = Buffer.concat([this.buffer, chunk]);
      this.wake();
    });
    this.socket.on('end', () => {
      this.closed = true;
      this.wake();
    });
    this.socket.on('error', (e) => {
      this.closed = true;
      this.error = e;
      this.wake();
    });
    this.socket.on('close', () => {
      this.closed = true;
      this.wake();
    });
  }

  connected() {
    return new Promise((resolve, reject) => {
      if (this.error) return reject(new ToolError(NOT_RUNNING));
      this.socket.once('connect', resolve);
      this.socket.once('error', () => reject(new ToolError(NOT_RUNNING)));
    });
  }

  wake() {
    const w = this.waiter;
    this.waiter = null;
    if (w) w();
  }

  more() {
    if (this.closed) return Promise.resolve(false);
    return new Promise((resolve) => {
      this.waiter = () => resolve(true);
    });
  }

  // Sends one request and reads its answer: { status, body } with the body
  // as text. Answers without a length, or longer than `limit`, are refused.
  async exchange(method, urlPath, headers, payload, limit) {
    let head = method + ' ' + urlPath + ' HTTP/1.1\r\nhost: 127.0.0.1\r\naccept: application/json\r\n';
    for (const [name, value] of Object.entries(headers)) head += name + ': ' + value + '\r\n';
    if (payload) head += 'content-type: application/json\r\n';
    head += 'content-length: ' + (payload ? payload.length : 0) + '\r\n\r\n';
    this.socket.write(payload ? Buffer.concat([Buffer.from(head, 'latin1'), payload]) : Buffer.from(head, 'latin1'));
    for (;;) {
      const end = this.buffer.indexOf('\r\n\r\n');
      if (end < 0) {
        if (this.buffer.length > 64 * 1024 || !(await this.more())) return null;
        continue;
      }
      const lines = this.buffer.subarray(0, end).toString('latin1').split('\r\n');
      const status = /^HTTP\/1\.[01] (\d{3})/.exec(lines[0]);
      if (!status) return null;
      let length = null;
      for (const line of lines.slice(1)) {
        const colon = line.indexOf(':');
        const name = line.slice(0, colon).trim().toLowerCase();
        const value = line.slice(colon + 1).trim();
        if (name === 'content-length' && /^\d+$/.test(value)) length = Number(value);
        if (name === 'transfer-encoding') return null;
      }
      const code = Number(status[1]);
      if (code >= 100 && code < 200) {
        this.buffer = this.buffer.subarray(end + 4);
        continue;
      }
      if (length === null || length > limit) return null;
      while (this.buffer.length < end + 4 + length) if (!(await this.more())) return null;
      const body = this.buffer.subarray(end + 4, end + 4 + length).toString('utf8');
      this.buffer = this.buffer.subarray(end + 4 + length);
      return { status: code, body };
    }
  }

  close() {
    this.socket.destroy();
  }
}

function parseJson(text) {
  try {
    return text ? JSON.parse(text) : undefined;
  } catch (e) {
    return undefined;
  }
}

// Whether the listener knows the token: its proof for our nonce on this port.
// Null when no answer came; 'busy' when the listener said it is (503).
async function passesChallenge(connection, port, token) {
  const nonce = crypto.randomBytes(32).toString('hex');
  const answer = await connection.exchange('GET', '/challenge?nonce=' + nonce, {}, undefined,
    MAX_CHALLENGE_ANSWER_BYTES);
  if (!answer) return null;
  if (answer.status === 503) return 'busy';
  const json = answer.status === 200 ? parseJson(answer.body) : undefined;
  const proof = json && typeof json.proof === 'string' ? json.proof : '';
  const expected = crypto.createHmac('sha256', token).update('quorent-local-api ' + port + ' ' + nonce).digest('hex');
  return proof.length === expected.length && crypto.timingSafeEqual(Buffer.from(proof), Buffer.from(expected));
}

async function call(port, token, method, urlPath, payload) {
  const connection = new Connection(port);
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    connection.close();
  }, REQUEST_TIMEOUT_MS);
  const noAnswer = () => new ToolError(timedOut ? 'Quorent did not answer in time.' : NOT_RUNNING);
  try {
    await connection.connected();
    const proven = await passesChallenge(connection, port, token);
    if (proven === null) throw noAnswer();
    if (proven === 'busy') throw new ToolError(BUSY(port));
    if (!proven) throw new ToolError(NOT_QUORENT(port));
    const answer = await connection.exchange(method, urlPath, { authorization: 'Bearer ' + token,
      connection: 'close' }, payload, MAX_ANSWER_BYTES);
    if (!answer) throw noAnswer();
    return answer;
  } finally {
    clearTimeout(timer);
    connection.close();
  }
}

async function api(method, urlPath, body) {
  const { port, token } = discovery();
  const payload = body === undefined ? undefined : Buffer.from(JSON.stringify(body), 'utf8');
  const answer = await call(port, token, method, urlPath, payload);
  const json = parseJson(answer.body);
  if (answer.status === 401) throw new ToolError(TOKEN_REFUSED);
  // Only the task routes' own 404 means the id is unknown; any other is a route this app does not have.
  if (answer.status === 404 && json && json.error === 'task not found')
    throw new ToolError('Quorent has no task with that id.');
  if (answer.status === 404)
    throw new ToolError('Quorent does not know this request (' + urlPath.split('?')[0] + '); the app and the connector may be of different versions.');
  if (answer.status < 200 || answer.status >= 300) {
    const why = json && typeof json.error === 'string' ? json.error : 'HTTP ' + answer.status;
    throw new ToolError('Quorent refused the request: ' + why);
  }
  return json;
}

async function callTool(params) {
  const tool = TOOLS.find((t) => t.name === (params && params.name));
  if (!tool) return { error: { code: -32602, message: 'Unknown tool: ' + (params && params.name) } };
  const args = params.arguments && typeof params.arguments === 'object' ? params.arguments : {};
  try {
    const answer = await tool.call(args);
    return { result: { content: [{ type: 'text', text: JSON.stringify(answer, null, 2) }] } };
  } catch (e) {
    const text = e instanceof ToolError ? e.message : 'The connector failed: ' + String(e && e.message);
    return { result: { content: [{ type: 'text', text }], isError: true } };
  }
}

async function dispatch(message) {
  const { method, params } = message;
  switch (method) {
    case 'initialize': {
      const asked = params && params.protocolVersion;
      return {
        result: {
          protocolVersion: PROTOCOL_VERSIONS.includes(asked) ? asked : PROTOCOL_VERSIONS[0],
          capabilities: { tools: { listChanged: false } },
          serverInfo: SERVER_INFO,
          instructions: 'Reads and changes the tasks of the Quorent time-blocking app on this computer.',
        },
      };
    }
    case 'ping':
      return { result: {} };
    case 'tools/list':
      return {
        result: {
          tools: TOOLS.map((t) => ({ name: t.name, description: t.description, inputSchema: t.inputSchema })),
        },
      };
    case 'tools/call':
      return callTool(params);
    default:
      return { error: { code: -32601, message: 'Method not found: ' + method } };
  }
}

function send(message) {
  process.stdout.write(JSON.stringify(message) + '\n');
}

let pending = 0;
let closed = false;

function finishIfDone() {
  if (closed && pending === 0) process.exit(0);
}

const lines = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
lines.on('line', async (line) => {
  if (!line.trim()) return;
  let message;
  try {
    message = JSON.parse(line);
  } catch (e) {
    send({ jsonrpc: '2.0', id: null, error: { code: -32700, message: 'Parse error' } });
    return;
  }
  if (!message || typeof message !== 'object' || Array.isArray(message) || typeof message.method !== 'string') {
    if (message && typeof message === 'object' && 'id' in message && !('method' in message)) return; // a reply
    send({ jsonrpc: '2.0', id: null, error: { code: -32600, message: 'Invalid Request' } });
    return;
  }
  const isRequest = 'id' in message && message.id !== null;
  if (!isRequest) return; // notifications need no answer
  pending++;
  try {
    const outcome = await dispatch(message);
    send({ jsonrpc: '2.0', id: message.id, ...outcome });
  } catch (e) {
    send({ jsonrpc: '2.0', id: message.id, error: { code: -32603, message: 'Internal error' } });
  } finally {
    pending--;
    finishIfDone();
  }
});
lines.on('close', () => {
  closed = true;
  finishIfDone();
});
