// A text shown to the user in both languages.
#pragma once
#include "shell/MessageBilingue.h"

using TexteBilingue = MessageBilingue;
