/*
 * Keeps marked symbols visible outside the shared library, even under -fvisibility=hidden.
 */
#pragma once
#define VELGRID_API __attribute__((visibility("default")))
