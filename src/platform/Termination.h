// Requests to end the process from outside (logout, shutdown, a closed terminal, kill): the
// editor saves its recovery record before it goes.
#pragma once

namespace quenra::platform {

// From the first call on, the requests no longer end the process at once: each one makes the
// returned descriptor readable (one byte per request, to be read by the caller).  -1 where the
// system reports such requests another way.
int WatchTerminationRequests();
// Reads the requests waiting on that descriptor, so that it is quiet until the next one.
void DrainTerminationRequests();

}  // namespace quenra::platform
