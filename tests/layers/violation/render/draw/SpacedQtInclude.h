#pragma once
#  include <QString>
