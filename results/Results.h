#pragma once
// What the results folder makes public.
