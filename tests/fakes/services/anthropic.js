'use strict';
// The description is a JSON Schema file (no paths): the request body, each
// streamed event and the error body are checked against its definitions.
const { Contract } = require('../lib/contract');
const { requireHeader } = require('../lib/helpers');
const { requiredHeader, bodyType } = require('../lib/rules');

// stopReason: why the answer ends, "max_tokens" when the token cap cut it
// (https://docs.anthropic.com/en/api/handling-stop-reasons).
const initialState = () => ({ apiKey: 'sk-ant-fake', reply: 'Here is the plan.\nFirst, outline.', chunkSize: 8, stopReason: 'end_turn' });

module.exports = () => {
    const contract = new Contract('anthropic-derived-schemas.json');
    const errorAnswer = (status, message) => ({ status, json: { type: 'error', request_id: 'req_fake1', error: { type: { 401: 'authentication_error', 403: 'permission_error', 404: 'not_found_error', 429: 'rate_limit_error', 500: 'api_error' }[status] || 'invalid_request_error', message } } });
    return {
        name: 'anthropic',
        contract: null,
        initialState,
        errorAnswer,
        // Required headers: https://docs.anthropic.com/en/api/overview; the
        // error types they are refused with: https://docs.anthropic.com/en/api/errors
        rules: [
            requiredHeader({
                name: 'x-api-key',
                doc: 'https://docs.anthropic.com/en/api/overview#authentication',
                answer: () => errorAnswer(401, 'x-api-key header is required'),
            }),
            // https://docs.anthropic.com/en/api/versioning
            requiredHeader({
                name: 'anthropic-version',
                doc: 'https://docs.anthropic.com/en/api/versioning',
                answer: () => errorAnswer(400, 'anthropic-version: header is required'),
            }),
            bodyType({
                doc: 'https://docs.anthropic.com/en/api/overview#content-types',
                answer: (ctx, text) => errorAnswer(400, `content-type: ${text}`),
            }),
        ],
        checkRequest: (ctx) => {
            if (ctx.rawPath !== '/v1/messages' || ctx.method !== 'POST') return [`request: no operation ${ctx.method} ${ctx.rawPath}`];
            requireHeader(ctx, 'anthropic-version', '2023-06-01');
            if (!ctx.json) return ['request: body is no JSON'];
            if (ctx.json.stream !== true) return ['request: body/stream must be true (only the streamed form is described)'];
            return contract.check(['definitions', 'MessageCreateParamsStreaming'], ctx.json, 'request: body');
        },
        checkEvents: (ctx, events) => events.flatMap((e, i) => contract.check(['definitions', 'RawMessageStreamEvent'], e, `answer: event ${i}`)),
        checkAnswer: (ctx, status, json) => (status >= 400 ? contract.check(['definitions', 'ErrorResponse'], json, 'answer') : []),
        authorize: (ctx) => (ctx.headers['x-api-key'] === ctx.state.apiKey ? null : errorAnswer(401, 'invalid x-api-key')),
        routes: [
            { method: 'POST', path: '/v1/messages', handler: (ctx) => {
                const body = ctx.json || {};
                const text = ctx.state.reply;
                const usage = { input_tokens: 12, output_tokens: 0, cache_creation: null, cache_creation_input_tokens: null, cache_read_input_tokens: null, inference_geo: null, output_tokens_details: null, server_tool_use: null, service_tier: null, speed: null };
                const deltaUsage = { input_tokens: 12, output_tokens: 9, cache_creation_input_tokens: null, cache_read_input_tokens: null, output_tokens_details: null, server_tool_use: null };
                const events = [{ event: 'message_start', data: { type: 'message_start', message: { id: 'msg_fake1', type: 'message', role: 'assistant', model: body.model || 'claude', content: [],
                    container: null, diagnostics: null, stop_details: null, stop_reason: null, stop_sequence: null, usage } } },
                { event: 'content_block_start', data: { type: 'content_block_start', index: 0, content_block: { type: 'text', text: '', citations: null } } }];
                for (let i = 0; i < text.length; i += ctx.state.chunkSize)
                    events.push({ event: 'content_block_delta', data: { type: 'content_block_delta', index: 0, delta: { type: 'text_delta', text: text.slice(i, i + ctx.state.chunkSize) } } });
                events.push({ event: 'content_block_stop', data: { type: 'content_block_stop', index: 0 } });
                events.push({ event: 'message_delta', data: { type: 'message_delta', delta: { container: null, stop_details: null, stop_reason: ctx.state.stopReason, stop_sequence: null }, usage: deltaUsage } });
                events.push({ event: 'message_stop', data: { type: 'message_stop' } });
                return { events, pieceBytes: ctx.state.pieceBytes };
            } },
        ],
    };
};
