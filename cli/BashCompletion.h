#pragma once
// The bash completion of velmora-cli, written from the command table so that it knows every
// command and option; the build installs what `velmora-cli --bash-completion` prints.
#include <QString>

QString BashCompletionScript();
