/*
 * Switches MODULE_VIEW_API to export under MODULE_VIEW_BUILD, so define it before the first
 * include.
 */
#pragma once
#ifdef MODULE_VIEW_BUILD
#define MODULE_VIEW_API __declspec(dllexport)
#else
#define MODULE_VIEW_API __declspec(dllimport)
#endif
