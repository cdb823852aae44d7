// Where the built pieces are: the native reader and the built page.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const ZO63 = process.env.ZO63_BIN ?? path.join(ROOT, process.env.BUILD_DIR ?? 'build', 'src/app/zo63');
export const SITE = process.env.ZO63_SITE ?? path.join(ROOT, 'build-web/site');
export const SCENARIOS = path.join(ROOT, 'tests/web/scenarios');
