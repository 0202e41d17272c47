#pragma once
#include "converter/job/job_stages.h"

// The stages a real conversion runs through.
IJobStages& ProductionJobStages();
