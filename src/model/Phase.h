#pragma once

// The kind of an hour in a place, which the ribbon shades its cells by.
enum class Phase { work, awake, asleep, off };
