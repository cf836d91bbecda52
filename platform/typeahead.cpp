#include "platform/typeahead.h"
