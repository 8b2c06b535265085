#pragma once

// Loads Qt's own Chinese texts, so that standard buttons read "确定" and "取消".
void InstallQtTranslation();
