#include "cli/CliApplication.h"
