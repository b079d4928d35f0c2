// Drives Quorent's MCP connector with the official MCP client, exactly as an
// AI client would start it: argv[2] is the server entry the installer wrote
// ({"command": ..., "args": [...]}). Lists the tools, creates, moves,
// completes and deletes a task, then prints "STOP THE APP" and waits for a
// line on stdin before calling once more, which must give an error result.
// Ends with one line "REPORT {json}".
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';
import readline from 'node:readline';

const entry = JSON.parse(process.argv[2]);
const transport = new StdioClientTransport({ command: entry.command, args: entry.args, env: { ...process.env } });
const client = new Client({ name: 'quorent-e2e', version: '1.0.0' });
await client.connect(transport);

const call = async (name, args) => {
  const result = await client.callTool({ name, arguments: args });
  const text = result.content.map((c) => c.text).join('');
  if (result.isError) throw new Error(`${name} failed: ${text}`);
  return JSON.parse(text);
};

const report = {};
report.tools = (await client.listTools()).tools.map((t) => t.name).sort();
report.created = await call('create_task', { title: 'From the assistant', startTime: '2025-03-04T10:00:00Z' });
report.listedWhileRunning = (await call('list_tasks', {})).length;
const id = report.created.id;
report.moved = await call('move_task', { id, startTime: '2025-03-04T15:00:00Z' });
report.completed = await call('complete_task', { id });
report.deleted = await call('delete_task', { id });

process.stdout.write('STOP THE APP\n');
const lines = readline.createInterface({ input: process.stdin });
await new Promise((resolve) => lines.once('line', resolve));
lines.close();

const after = await client.callTool({ name: 'list_tasks', arguments: {} });
report.afterStopIsError = after.isError === true;
report.afterStopText = after.content.map((c) => c.text).join('');
await client.close();
process.stdout.write('REPORT ' + JSON.stringify(report) + '\n');
