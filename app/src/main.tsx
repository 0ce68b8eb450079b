import { examDataRequest } from './ui/boot/examDataRequest';
import { startPage } from './ui/boot/startPage';

// The shell adds this script after the saved progress has arrived; the screen gets its own root.
const container = document.createElement('div');
container.id = 'app';
document.body.append(container);
void startPage(container, examDataRequest);
