#pragma once
#include "platform/Resources.h"

// The program's own resources (its string table), created on first use.
HINSTANCE ProgramResourceHandle();

// Makes the program's resources current and chains them; what a program's start does first.
void InstallProgramResources();
