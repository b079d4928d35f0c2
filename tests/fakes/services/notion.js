'use strict';
const { Contract } = require('../lib/contract');
const { requireAuthorization, requireHeader } = require('../lib/helpers');
const { requiredHeader, bodyType, authScheme } = require('../lib/rules');

const list = (results) => ({ object: 'list', results, next_cursor: null, has_more: false, type: 'page_or_database', page_or_database: {} });

// One page of a search or a query: page_size (Notion's documented 100 at most,
// and its default) from start_cursor, the next item's id as the next cursor.
function pageOf(ctx, all) {
    const b = ctx.json || {};
    const size = Number.isInteger(b.page_size) ? Math.min(Math.max(b.page_size, 1), 100) : 100;
    let start = 0;
    if (b.start_cursor !== undefined) {
        start = all.findIndex((x) => x.id === b.start_cursor);
        if (start < 0) return null;
    }
    const results = all.slice(start, start + size);
    const more = start + size < all.length;
    return { ...list(results), next_cursor: more ? all[start + size].id : null, has_more: more };
}

const initialState = () => ({
    token: 'secret_notiontoken',
    me: { object: 'user', id: 'u-1', name: 'Quorent', avatar_url: null, type: 'bot', bot: { owner: { type: 'workspace', workspace: true }, workspace_name: 'Ada' } },
    databases: [{ object: 'database', id: 'db-1', created_time: '2026-01-01T00:00:00.000Z', last_edited_time: '2026-12-01T00:00:00.000Z',
        title: [{ type: 'text', text: { content: 'Tasks', link: null }, plain_text: 'Tasks', href: null }], description: [],
        properties: { Name: { id: 'title', name: 'Name', type: 'title', title: {} }, Due: { id: 'd1', name: 'Due', type: 'date', date: {} },
            Done: { id: 'c1', name: 'Done', type: 'checkbox', checkbox: {} } },
        parent: { type: 'workspace', workspace: true }, url: 'https://www.notion.so/db1', public_url: null, archived: false, is_inline: false, icon: null, cover: null }],
    pages: [{ object: 'page', id: 'page-1', created_time: '2026-12-01T00:00:00.000Z', last_edited_time: '2026-12-01T00:00:00.000Z', archived: false,
        parent: { type: 'database_id', database_id: 'db-1' }, url: 'https://www.notion.so/page1', icon: null, cover: null,
        properties: { Name: { id: 'title', type: 'title', title: [{ type: 'text', text: { content: 'Plan the week', link: null }, plain_text: 'Plan the week', href: null }] },
            Due: { id: 'd1', type: 'date', date: { start: '2026-12-16', end: null, time_zone: null } }, Done: { id: 'c1', type: 'checkbox', checkbox: false } } }],
    blocks: {},
});

// Notion's documented request limits: a text content holds at most 2,000
// characters, a rich text list at most 100 items.
const MAX_TEXT_CONTENT = 2000;
const MAX_RICH_TEXT = 100;

// Why Notion would refuse a block's rich text, or null.
function richTextProblem(block, where) {
    const body = block && block[block.type];
    const list = body && body.rich_text;
    if (list === undefined) return null;
    if (!Array.isArray(list)) return `${where}.rich_text should be an array`;
    if (list.length > MAX_RICH_TEXT) return `${where}.rich_text.length should be ≤ \`${MAX_RICH_TEXT}\`, instead was \`${list.length}\`.`;
    for (let i = 0; i < list.length; ++i) {
        const text = list[i] && list[i].text;
        // Notion counts characters, not UTF-16 units.
        const length = text && typeof text.content === 'string' ? [...text.content].length : 0;
        if (length > MAX_TEXT_CONTENT) return `${where}.rich_text[${i}].text.content.length should be ≤ \`${MAX_TEXT_CONTENT}\`, instead was \`${length}\`.`;
    }
    return null;
}

function childrenProblem(children) {
    for (let i = 0; i < (Array.isArray(children) ? children.length : 0); ++i) {
        const c = children[i];
        const problem = c && typeof c === 'object' ? richTextProblem(c, `body.children[${i}].${c.type}`) : null;
        if (problem) return `body failed validation: ${problem}`;
    }
    return null;
}

// Notion's simplified description refuses valid requests, so bodies are held
// to the documented shapes here instead.
function bodyShape(ctx) {
    const b = ctx.json;
    const v = [];
    const object = (x) => x && typeof x === 'object' && !Array.isArray(x);
    if (ctx.body && b === undefined) return ['request: body is no JSON object'];
    if (ctx.rawPath === '/v1/search' && b) {
        if (b.query !== undefined && typeof b.query !== 'string') v.push('request: body/query must be a string');
        if (b.filter !== undefined && !(object(b.filter) && b.filter.property === 'object' && ['page', 'database'].includes(b.filter.value))) v.push('request: body/filter must be {property:"object", value:"page"|"database"}');
        if (b.sort !== undefined && !(object(b.sort) && b.sort.timestamp === 'last_edited_time' && ['ascending', 'descending'].includes(b.sort.direction))) v.push('request: body/sort must be {timestamp:"last_edited_time", direction}');
        if (b.page_size !== undefined && !(Number.isInteger(b.page_size) && b.page_size >= 1 && b.page_size <= 100)) v.push('request: body/page_size must be an integer 1...100');
    }
    if (/\/query$/.test(ctx.rawPath) && b) {
        if (b.filter !== undefined && !object(b.filter)) v.push('request: body/filter must be an object');
        if (b.sorts !== undefined && !Array.isArray(b.sorts)) v.push('request: body/sorts must be a list');
        if (b.page_size !== undefined && !(Number.isInteger(b.page_size) && b.page_size >= 1 && b.page_size <= 100)) v.push('request: body/page_size must be an integer 1...100');
    }
    if (/^\/v1\/pages\//.test(ctx.rawPath) && !(b && (object(b.properties) || typeof b.archived === 'boolean' || typeof b.in_trash === 'boolean'))) v.push('request: a page update needs "properties" (an object), "archived" or "in_trash"');
    if (/\/children$/.test(ctx.rawPath)) {
        if (!(b && Array.isArray(b.children))) v.push('request: body/children must be a list of blocks');
        else if (b.children.length > 100) v.push('request: body/children holds more than 100 blocks');
        else b.children.forEach((c, i) => { if (!object(c) || typeof c.type !== 'string' || !object(c[c.type])) v.push(`request: body/children/${i} needs "type" and an object under that type's name`); });
        const problem = b && childrenProblem(b.children);
        if (problem) v.push(`request: ${problem}`);
    }
    return v;
}

module.exports = () => {
    const errorAnswer = (status, message) => ({ status, json: { object: 'error', status, code: { 401: 'unauthorized', 403: 'restricted_resource', 404: 'object_not_found', 429: 'rate_limited', 500: 'internal_server_error' }[status] || 'validation_error', message } });
    const findPage = (ctx) => ctx.state.pages.find((p) => p.id === ctx.params[0]);
    return {
        name: 'notion',
        contract: new Contract('notion-subset.json', { skipRequestBody: true }),
        initialState,
        errorAnswer,
        // Notion's status codes and their messages: https://developers.notion.com/reference/status-codes
        rules: [
            // https://developers.notion.com/reference/versioning: the header is required on every request.
            requiredHeader({
                name: 'Notion-Version',
                doc: 'https://developers.notion.com/reference/versioning',
                answer: () => ({ status: 400, json: { object: 'error', status: 400, code: 'missing_version',
                    message: 'Notion-Version header failed validation: Notion-Version header should be defined, instead was `undefined`.' } }),
            }),
            // https://developers.notion.com/reference/authentication: "Authorization: Bearer <token>".
            authScheme({
                scheme: 'Bearer',
                doc: 'https://developers.notion.com/reference/authentication',
                answer: () => ({ status: 401, json: { object: 'error', status: 401, code: 'unauthorized', message: 'API token is invalid.' } }),
            }),
            // https://developers.notion.com/reference/intro#conventions: bodies are JSON.
            bodyType({
                doc: 'https://developers.notion.com/reference/intro#conventions',
                answer: () => ({ status: 400, json: { object: 'error', status: 400, code: 'invalid_json', message: 'Error parsing JSON body.' } }),
            }),
        ],
        authorize: (ctx) => requireAuthorization(ctx, 'Bearer', ctx.state.token, errorAnswer),
        checkRequest: (ctx) => { requireHeader(ctx, 'Notion-Version', '2022-06-28'); return bodyShape(ctx); },
        routes: [
            { method: 'GET', path: '/v1/users/me', handler: (ctx) => ({ json: ctx.state.me }) },
            { method: 'POST', path: '/v1/search', handler: (ctx) => {
                const want = ctx.json && ctx.json.filter ? ctx.json.filter.value : null;
                const all = [...ctx.state.databases, ...ctx.state.pages].filter((x) => !want || x.object === want);
                const page = pageOf(ctx, all);
                return page ? { json: page } : errorAnswer(400, 'start_cursor provided is invalid.');
            } },
            { method: 'GET', path: /^\/v1\/databases\/([^/]+)$/, handler: (ctx) => {
                const db = ctx.state.databases.find((d) => d.id === ctx.params[0]);
                return db ? { json: db } : errorAnswer(404, `Could not find database with ID: ${ctx.params[0]}.`);
            } },
            { method: 'POST', path: /^\/v1\/databases\/([^/]+)\/query$/, handler: (ctx) => {
                if (!ctx.state.databases.some((d) => d.id === ctx.params[0])) return errorAnswer(404, `Could not find database with ID: ${ctx.params[0]}.`);
                const page = pageOf(ctx, ctx.state.pages.filter((p) => p.parent.database_id === ctx.params[0]));
                return page ? { json: { ...page, type: 'page_or_database' } } : errorAnswer(400, 'start_cursor provided is invalid.');
            } },
            { method: 'PATCH', path: /^\/v1\/pages\/([^/]+)$/, handler: (ctx) => {
                const page = findPage(ctx);
                if (!page) return errorAnswer(404, `Could not find page with ID: ${ctx.params[0]}.`);
                for (const [k, v] of Object.entries((ctx.json && ctx.json.properties) || {})) page.properties[k] = { ...(page.properties[k] || {}), ...v };
                return { json: page };
            } },
            { method: 'PATCH', path: /^\/v1\/blocks\/([^/]+)\/children$/, handler: (ctx) => {
                const problem = childrenProblem(ctx.json && ctx.json.children);
                if (problem) return errorAnswer(400, problem);
                const added = ((ctx.json && ctx.json.children) || []).map((c, i) => ({ object: 'block', id: `blk-${Date.now()}-${i}`, has_children: false, archived: false, ...c }));
                ctx.state.blocks[ctx.params[0]] = [...(ctx.state.blocks[ctx.params[0]] || []), ...added];
                return { json: { ...list(added), type: 'block', block: {} } };
            } },
        ],
    };
};
