#pragma once

// How many threads besides the main one may share a piece of start-up work. None in the browser,
// where the build has no threads.
unsigned HelperThreads();
