#pragma once

// True when this run only renders pictures and quits: worked out once from the environment,
// so it already holds while the store is built, before the snapshot start runs.
bool snapshotMode();

// Snapshot start's switch; there is no way back to false.
void setSnapshotMode();
