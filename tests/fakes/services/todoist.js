'use strict';
// Todoist's unified API v1, the one Todoist answers today: the user, the
// projects and the open tasks in pages (`results` and `next_cursor`), a
// project's own tasks (`project_id`), and the mapping of the ids of the
// retired APIs to v1's (projects, tasks). REST v2 and Sync v9, which Todoist
// retired, answer every request with 410 Gone.
//
// A task's `due.date` takes the three forms of developer.todoist.com/api/v1
// (Due dates) and of the SDKs' `Due` (todoist-api-python 4.x models.py reads
// "%F", "%FT%T" and "%FT%TZ"; @doist/todoist-api-typescript's DueDate,
// doist.github.io/todoist-api-typescript/api/type-aliases/DueDate): a day
// ("2026-12-16"); a floating date-time, the same wall time in any zone
// ("2026-12-18T09:00:00", `timezone` null); or a UTC date-time fixed in the
// zone `timezone` names ("2026-12-17T23:30:00Z", "Europe/Berlin"). The
// description holds answers to those forms; a test sets the tasks it needs.
const { Contract } = require('../lib/contract');
const { authScheme } = require('../lib/rules');

const initialState = () => ({
    token: 'todoist-token',
    user: { id: '6Jf8VQXxpwv56VQ0', email: 'ada@example.com', full_name: 'Ada Lovelace', inbox_project_id: '6Jf8VQXxpwv56VQ7',
        tz_info: { timezone: 'Europe/London' } },
    projects: [{ id: '6Jf8VQXxpwv56VQ7', name: 'Inbox', color: 'grey', parent_id: null, child_order: 0, is_archived: false,
        is_deleted: false, is_favorite: false, is_shared: false, inbox_project: true, view_style: 'list' }],
    tasks: [{ id: '6X7rM8997g3RQmvh', user_id: '6Jf8VQXxpwv56VQ0', project_id: '6Jf8VQXxpwv56VQ7', section_id: null,
        parent_id: null, content: 'Buy oil', description: '', priority: 1, checked: false, is_deleted: false, labels: [],
        child_order: 1, due: { date: '2026-12-16', is_recurring: false, string: 'Dec 16', datetime: null, timezone: null } }],
    // The ids of REST v2 and Sync v9 and the v1 ids they became, by kind.
    idMappings: { projects: [{ old_id: '2203306141', new_id: '6Jf8VQXxpwv56VQ7' }], tasks: [{ old_id: '2995104339', new_id: '6X7rM8997g3RQmvh' }] },
});

// https://developer.todoist.com/api/v1/ lists pages of `limit` items (1 to
// 200, 50 unless asked; todoist-api-python 4.x refuses more than 200) and
// gives the next page's `cursor` as `next_cursor` (null on the last page,
// doist.github.io/todoist-api-typescript/api/type-aliases/GetTasksResponse);
// the cursor is opaque. An account of any size is served so: a test fills
// the tasks (1,200 and more) and the pages follow.
const PAGE_DEFAULT = 50;
const PAGE_MAX = 200;
const cursorOf = (kind, start) => Buffer.from(`${kind}:${start}`).toString('base64url');
function startOf(kind, cursor) {
    const [k, n] = Buffer.from(cursor, 'base64url').toString('utf8').split(':');
    const start = Number(n);
    return k === kind && Number.isInteger(start) && start > 0 ? start : null;
}

// The error object of API v1 (https://groups.google.com/a/doist.com/g/todoist-api/c/U-piUUvG0no).
const errorObject = (status, message, tag, extra = {}) => ({ status, json: { error: message, error_code: status, error_extra: extra,
    error_tag: tag || { 400: 'INVALID_ARGUMENT_VALUE', 401: 'AUTH_INVALID_TOKEN', 403: 'FORBIDDEN', 404: 'NOT_FOUND', 429: 'LIMITS_REACHED' }[status] || 'UNKNOWN_ERROR',
    http_code: status } });

// What the retired APIs answer now: 410 with a plain-text note
// (https://docs.airbyte.com/integrations/sources/todoist-migrations;
// the full text as quoted in https://github.com/greirson/mcp-todoist/issues/74).
const retired = (version) => ({ status: 410, headers: { 'content-type': 'text/plain; charset=utf-8' },
    text: `This endpoint is deprecated.\n\nIf you're reading this on a browser, there's a good chance you can change\nthe ${version} part on the URL to v1 and get away with it. ;)\n\nIf you're using the API directly, please update your use case to rely\non the new API endpoints, available under /api/v1/ prefixes.\n` });
const RETIRED = /^\/(?:sync\/(v9)|rest\/(v2))(?:\/|$)/;

function page(ctx, kind, all) {
    const raw = ctx.query.get('limit');
    const limit = raw === null ? PAGE_DEFAULT : Number(raw);
    if (!(Number.isInteger(limit) && limit >= 1 && limit <= PAGE_MAX))
        return errorObject(400, 'Invalid argument value', null, { argument: 'limit' });
    const cursor = ctx.query.get('cursor');
    const start = cursor ? startOf(kind, cursor) : 0;
    if (start === null || start > all.length) return errorObject(400, 'Invalid argument value', null, { argument: 'cursor' });
    const end = Math.min(start + limit, all.length);
    return { json: { results: all.slice(start, end), next_cursor: end < all.length ? cursorOf(kind, end) : null } };
}

module.exports = () => ({
    name: 'todoist',
    contract: new Contract('todoist-documented.json'),
    initialState,
    errorAnswer: (status, message) => errorObject(status, message),
    rules: [
        {
            name: 'API v1',
            doc: 'https://developer.todoist.com/api/v1/#tag/Migrating-from-v9',
            broken: (ctx) => (RETIRED.test(ctx.rawPath) ? `${ctx.rawPath} is of an API Todoist retired (REST v2, Sync v9); v1 is under /api/v1/` : null),
            answer: (ctx) => { const m = ctx.rawPath.match(RETIRED); return retired(m[1] || m[2]); },
        },
        // https://developer.todoist.com/api/v1/#section/Authorization: "Authorization: Bearer $token".
        authScheme({ scheme: 'Bearer', doc: 'https://developer.todoist.com/api/v1/#section/Authorization', answer: () => errorObject(401, 'Invalid token') }),
    ],
    authorize: (ctx) => (ctx.headers.authorization === `Bearer ${ctx.state.token}` ? null : errorObject(401, 'Invalid token')),
    routes: [
        { method: 'GET', path: '/api/v1/user', handler: (ctx) => ({ json: ctx.state.user }) },
        { method: 'GET', path: '/api/v1/projects', handler: (ctx) => page(ctx, 'projects', ctx.state.projects.filter((p) => !p.is_archived && !p.is_deleted)) },
        // GetTasksArgs (doist.github.io/todoist-api-typescript/api/type-aliases/GetTasksArgs):
        // `project_id` lists that project's open tasks only, in pages as above.
        { method: 'GET', path: '/api/v1/tasks', handler: (ctx) => {
            const project = ctx.query.get('project_id');
            return page(ctx, 'tasks', ctx.state.tasks.filter((t) => !t.checked && !t.is_deleted && (!project || t.project_id === project)));
        } },
        // https://developer.todoist.com/api/v1/#tag/Ids: ids of either API, comma
        // separated, answered with the pairs found (old to new, both ways); none found, [].
        // The kinds include `projects` and `tasks` (an `IdMapping` list,
        // doist.github.io/todoist-api-typescript: getIdMappings).
        { method: 'GET', path: /^\/api\/v1\/id_mappings\/([^/]+)\/([^/]+)$/, handler: (ctx) => {
            const pairs = (ctx.state.idMappings || {})[ctx.params[0]] || [];
            const asked = ctx.params[1].split(',');
            return { json: pairs.filter((p) => asked.includes(p.old_id) || asked.includes(p.new_id)) };
        } },
    ],
});
