#!/usr/bin/env node
// Quorent's MCP connector: lets an AI client read and change the tasks of the
// running Quorent app. The client starts it as `node quorent-mcp.js`; it
// speaks MCP over stdio (JSON-RPC 2.0, one message per line) and calls the
// app's local task API on 127.0.0.1. The port and the bearer token are read
// from the files "mcp-port" and "mcp-token" beside this script on every call,
// so a restarted app or a new port is picked up without restarting the client.
// Node.js 18 or later; no dependencies.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const readline = require('readline');

const SERVER_INFO = { name: 'quorent', version: '1.0.0' };
const PROTOCOL_VERSIONS = ['2025-11-25', '2025-06-18', '2025-03-26', '2024-11-05'];
const REQUEST_TIMEOUT_MS = 15000;

const NOT_RUNNING = 'Quorent is not running, or its local task API is switched off. Open Quorent and switch ' +
  'the local task API on under Settings → AI Connectors, then try again.';
const TOKEN_REFUSED = 'Quorent refused the access token. Switch the local task API off and on again under ' +
  'Settings → AI Connectors in Quorent, then try again.';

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

function api(method, urlPath, body) {
  const { port, token } = discovery();
  const payload = body === undefined ? undefined : Buffer.from(JSON.stringify(body), 'utf8');
  return new Promise((resolve, reject) => {
    const headers = { authorization: 'Bearer ' + token, accept: 'application/json' };
    if (payload) {
      headers['content-type'] = 'application/json';
      headers['content-length'] = payload.length;
    }
    const req = http.request({ host: '127.0.0.1', port, path: urlPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString('utf8');
        let json;
        try {
          json = text ? JSON.parse(text) : undefined;
        } catch (e) {
          json = undefined;
        }
        if (res.statusCode === 401) return reject(new ToolError(TOKEN_REFUSED));
        // Only the task routes' own 404 means the id is unknown; any other is a route this app does not have.
        if (res.statusCode === 404 && json && json.error === 'task not found')
          return reject(new ToolError('Quorent has no task with that id.'));
        if (res.statusCode === 404)
          return reject(
            new ToolError('Quorent does not know this request (' + urlPath.split('?')[0] + '); the app and the connector may be of different versions.')
          );
        if (res.statusCode < 200 || res.statusCode >= 300) {
          const why = json && typeof json.error === 'string' ? json.error : 'HTTP ' + res.statusCode;
          return reject(new ToolError('Quorent refused the request: ' + why));
        }
        resolve(json);
      });
    });
    req.setTimeout(REQUEST_TIMEOUT_MS, () => req.destroy(new ToolError('Quorent did not answer in time.')));
    req.on('error', (e) => reject(e instanceof ToolError ? e : new ToolError(NOT_RUNNING)));
    if (payload) req.write(payload);
    req.end();
  });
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
