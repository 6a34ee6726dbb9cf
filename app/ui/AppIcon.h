#pragma once
// The program icon (129), drawn at every size it is asked for.
#include <QIcon>

QIcon AppIcon();
