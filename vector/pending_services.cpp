#include "vector/pending_services.h"
