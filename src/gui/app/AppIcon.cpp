/*
 * Builds the icon from a Qt resource path on each call.
 */
#include "gui/app/AppIcon.h"

QIcon AppIcon() {
    return QIcon(":/icons/tavrin.svg");
}
