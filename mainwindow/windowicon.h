// The main window's icon, drawn at run time: a magnifying glass over a row of
// bytes, so that no picture file has to travel with the program.
#pragma once
#include <QIcon>

QIcon varezorWindowIcon();
