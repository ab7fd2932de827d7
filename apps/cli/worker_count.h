#pragma once

namespace molstruct::cli {

// The number of cores this process may run on (at least 1).
int DefaultWorkerCount();

}  // namespace molstruct::cli
