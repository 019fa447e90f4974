#pragma once

// The connections the application makes at start-up (AppServices::connectApplication), for tests that
// run without prepareApplication: a replacement of the whole route stack closes the open dialogs.
// Idempotent, like the application's own call.
void connectApplicationForTests();
