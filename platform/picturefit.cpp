#include "platform/picturefit.h"
