/*
 * Makes LIBBASIC_API export symbols where LIBBASIC_BUILD is defined, import them elsewhere.
 */
#pragma once
#ifdef LIBBASIC_BUILD
#define LIBBASIC_API __declspec(dllexport)
#else
#define LIBBASIC_API __declspec(dllimport)
#endif
