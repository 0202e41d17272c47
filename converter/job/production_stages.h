#pragma once
#include "converter/job/job_stages.h"

#include <memory>

// The stages a real conversion runs through, with as many printers ahead as the machine's cores
// make worth while.
IJobStages& ProductionJobStages();
// The same with the given number of printers ahead (0: every page in its turn).
std::unique_ptr<IJobStages> MakeProductionJobStages(int printersAhead);
